#include "simplify/builtins/strings.h"

#include "writer/number_format.h"

// The string built-ins: joining, splitting, length, and conversion between numbers and text.
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/faults.h"
#include "simplify/numbers.h"
#include "writer/notation_writer.h"

namespace qv {

namespace {

using K = ExprKind;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

// The value of a text that is a decimal real (optional sign, digits with an optional fraction,
// optional exponent) followed by nothing but blanks. Names such as "inf" and hexadecimal forms,
// which strtod would also take, are not reals of the language.
std::optional<double> read_real(const std::string& text) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i > start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool whole_part = digits();
  bool fraction_part = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction_part = digits();
  }
  if (!whole_part && !fraction_part) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return std::nullopt;
  }
  std::size_t end = i;
  for (; i < text.size(); ++i) {
    if (!is_blank(text[i])) return std::nullopt;
  }
  double v = std::strtod(text.substr(0, end).c_str(), nullptr);
  // A literal too large for a double saturates like any overflowing number.
  if (std::isinf(v)) return v > 0 ? kSaturation : -kSaturation;
  return v;
}

// concat(s, t) -> st
Expr concat(Workspace&, const Expr& arg) {
  if (arg.is(K::comma) && arg.left().is(K::string) && arg.right().is(K::string)) {
    return make_string(arg.left().name() + arg.right().name());
  }
  return Expr();
}

// break(s, n) -> [first n characters, rest]; n past the end of s leaves the call
Expr break_string(Workspace&, const Expr& arg) {
  if (!arg.is(K::comma) || !arg.left().is(K::string) || !arg.right().is(K::int_)) return Expr();
  const std::string& s = arg.left().name();
  double position = std::floor(arg.right().value() + 0.5);
  if (position < 0 || position > 65535) raise_fault(Fault::range16);
  auto n = static_cast<std::size_t>(position);
  if (n > s.size()) return Expr();
  return make_blan(make_comma(make_string(s.substr(0, n)), make_string(s.substr(n))));
}

Expr length(Workspace&, const Expr& arg) {
  return arg.is(K::string) ? make_int(static_cast<double>(arg.name().size())) : Expr();
}

// string(x) -> x written with "%g"
Expr string(Workspace&, const Expr& arg) {
  return arg.is(K::int_) ? make_string(format_general(arg.value())) : Expr();
}

// number(s) -> the real that s spells
Expr number(Workspace&, const Expr& arg) {
  if (!arg.is(K::string)) return Expr();
  if (std::optional<double> v = read_real(arg.name())) return make_int(*v);
  return Expr();
}

constexpr std::array kStrings{
    Builtin{"concat", concat}, Builtin{"break", break_string}, Builtin{"length", length},
    Builtin{"string", string}, Builtin{"number", number},
};

}  // namespace

std::span<const Builtin> string_builtins() { return kStrings; }

}  // namespace qv
