#include "simplify/builtins/numeric.h"

// The numeric built-ins: rounding, sign and magnitude, the floating functions (numeric on
// only), parts of complex numbers, random numbers and whole-number division.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"

namespace qv {

namespace {

using K = ExprKind;

bool numeric_on(const Workspace& ws) { return ws.store.switch_is("numeric", "on"); }

Expr float_node(double v) { return make_int(checked(v)); }

// The logarithm of 0 is a floating fault, not -inf.
double log_checked(double x) {
  if (!(x > 0)) raise_fault(Fault::float_fault);
  return std::log(x);
}

// |a + bi|^2; the squares saturate instead of overflowing.
double squared_magnitude(double a, double b) {
  return checked(mul_saturating(a, a) + mul_saturating(b, b));
}

// The value of an int argument that the floating functions accept.
std::optional<double> float_argument(const Workspace& ws, const Expr& arg) {
  if (!numeric_on(ws) || !arg.is(K::int_)) return std::nullopt;
  return arg.value();
}

// round(x) -> floor(x + 0.5), so halves go up: round(-2.5) is -2
Expr round(Workspace&, const Expr& arg) {
  if (arg.is(K::int_) && std::fabs(arg.value()) < kExactLimit) {
    return make_int(std::floor(arg.value() + 0.5));
  }
  return Expr();
}

// trunc(x) -> floor(x), so trunc(-2.5) is -3
Expr trunc(Workspace&, const Expr& arg) {
  if (arg.is(K::int_) && std::fabs(arg.value()) < kExactLimit) {
    return make_int(std::floor(arg.value()));
  }
  return Expr();
}

// sign(x) -> 1 or -1; 0 counts as negative, a complex number by its first non-zero part
Expr sign(Workspace&, const Expr& arg) {
  if (arg.is(K::int_)) return make_int(arg.value() > 0 ? 1 : -1);
  if (arg.is(K::fract)) return make_int(arg.num() * arg.den() > 0 ? 1 : -1);
  if (arg.is(K::complex)) {
    if (arg.re() == 0 && arg.im() > 0) return make_int(1);
    return make_int(arg.re() > 0 ? 1 : -1);
  }
  return Expr();
}

Expr abs(Workspace&, const Expr& arg) {
  if (arg.is(K::int_)) return make_int(std::fabs(arg.value()));
  if (arg.is(K::fract)) return make_fract(std::fabs(arg.num()), std::fabs(arg.den()));
  // |a + bi| -> sqrt(a^2 + b^2)
  if (arg.is(K::complex)) return float_node(std::sqrt(squared_magnitude(arg.re(), arg.im())));
  return Expr();
}

Expr ln(Workspace& ws, const Expr& arg) {
  if (arg.is(K::int_)) {
    double x = arg.value();
    if (x > 0 && numeric_on(ws)) return float_node(std::log(x));
    // ln(negative) -> ln(-negative) + i pi, with numeric off as well
    if (x < 0) {
      Expr magnitude = evaluate_function(ws, "ln", make_int(0 - x));
      return make_plus(magnitude, make_mult(make_complex(0, 1), make_var("pi")));
    }
  }
  // ln(a + bi) -> ln(a^2 + b^2) / 2 + i angle(a, b)
  if (arg.is(K::complex) && numeric_on(ws)) {
    if (std::optional<double> angle = point_angle(arg.re(), arg.im())) {
      double half_log = checked(log_checked(squared_magnitude(arg.re(), arg.im())) * 0.5);
      return make_complex(half_log, checked(*angle));
    }
  }
  return Expr();
}

Expr sin(Workspace& ws, const Expr& arg) {
  if (auto x = float_argument(ws, arg)) return float_node(std::sin(*x));
  return Expr();
}

Expr cos(Workspace& ws, const Expr& arg) {
  if (auto x = float_argument(ws, arg)) return float_node(std::cos(*x));
  return Expr();
}

Expr tan(Workspace& ws, const Expr& arg) {
  if (auto x = float_argument(ws, arg)) return float_node(std::tan(*x));
  return Expr();
}

// asin(x) -> atan(x / sqrt(1 - x^2)) for |x| < 1 only, so asin(1) stays a call
Expr asin(Workspace& ws, const Expr& arg) {
  auto x = float_argument(ws, arg);
  if (x && std::fabs(*x) < 1) return float_node(std::atan(*x / std::sqrt(1 - *x * *x)));
  return Expr();
}

Expr atan(Workspace& ws, const Expr& arg) {
  if (auto x = float_argument(ws, arg)) return float_node(std::atan(*x));
  return Expr();
}

// atan2(a, b) -> the angle of the point (a, b); none for the origin
Expr atan2(Workspace& ws, const Expr& arg) {
  if (!numeric_on(ws) || !arg.is(K::comma)) return Expr();
  const Expr& a = arg.left();
  const Expr& b = arg.right();
  if (!a.is(K::int_) || !b.is(K::int_)) return Expr();
  if (std::optional<double> angle = point_angle(a.value(), b.value())) return float_node(*angle);
  return Expr();
}

Expr re(Workspace&, const Expr& arg) {
  if (arg.is(K::int_) || arg.is(K::fract)) return arg;
  if (arg.is(K::complex)) return make_int(arg.re());
  return Expr();
}

Expr im(Workspace&, const Expr& arg) {
  if (arg.is(K::int_) || arg.is(K::fract)) return make_int(0);
  if (arg.is(K::complex)) return make_int(arg.im());
  return Expr();
}

// random(n) -> a whole number from 0 to n - 1. A zero or negative bound has no result, so the
// call stays as it is rather than dividing by zero or answering with a negative remainder.
Expr random(Workspace& ws, const Expr& arg) {
  if (!arg.is(K::int_)) return Expr();
  std::optional<std::int32_t> bound = to_whole(arg.value());
  if (!bound) return Expr();
  if (*bound < -32768 || *bound > 32767) raise_fault(Fault::range16);
  if (*bound <= 0) return Expr();
  std::uint32_t high_bits = ws.next_random() >> 16;
  return make_int(static_cast<double>(high_bits % static_cast<std::uint32_t>(*bound)));
}

struct WholePair {
  std::int64_t a;
  std::int64_t b;
};

// Two whole int arguments (a, b) with b not 0; a zero divisor leaves the call as it is.
std::optional<WholePair> whole_dividend_and_divisor(const Expr& arg) {
  if (!arg.is(K::comma) || !arg.left().is(K::int_) || !arg.right().is(K::int_)) {
    return std::nullopt;
  }
  std::optional<std::int32_t> a = to_whole(arg.left().value());
  std::optional<std::int32_t> b = to_whole(arg.right().value());
  if (!a || !b || *b == 0) return std::nullopt;
  return WholePair{*a, *b};
}

// mod(a, b) -> the remainder of truncating division, with the sign of a
Expr mod(Workspace&, const Expr& arg) {
  if (auto p = whole_dividend_and_divisor(arg)) return make_int(static_cast<double>(p->a % p->b));
  return Expr();
}

// div(a, b) -> the quotient truncated toward zero
Expr div(Workspace&, const Expr& arg) {
  if (auto p = whole_dividend_and_divisor(arg)) return make_int(static_cast<double>(p->a / p->b));
  return Expr();
}

constexpr std::array kNumeric{
    Builtin{"round", round}, Builtin{"trunc", trunc},   Builtin{"sign", sign},
    Builtin{"abs", abs},     Builtin{"ln", ln},         Builtin{"sin", sin},
    Builtin{"cos", cos},     Builtin{"tan", tan},       Builtin{"asin", asin},
    Builtin{"atan", atan},   Builtin{"atan2", atan2},   Builtin{"re", re},
    Builtin{"im", im},       Builtin{"random", random}, Builtin{"mod", mod},
    Builtin{"div", div},
};

}  // namespace

std::span<const Builtin> numeric_builtins() { return kNumeric; }

}  // namespace qv
