/*
 * Parses the structure notation into expression trees and throws StructureError with worded
 * messages for text it rejects. StructureScanner is a cursor that skips blanks and reads words,
 * numbers and quoted strings. read_structure takes a kind name, looks up that kind's fields, turns
 * them into forms and hands them to read_fields. read_fields reads each value through read_field,
 * which recurses into read_structure for expression fields; each level of that recursion holds a
 * DepthGuard. Message text comes from describe_forms, quote_for_message and describe_next.
 */
#include "parser/structure_reader.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "runtime/faults.h"

namespace qv {

namespace {

// The most bytes of a text that quote_for_message copies before it appends "...".
constexpr std::size_t kQuotedMax = 40;

// Plain ASCII tests on int values, so the scanner's kEnd of -1 is never a digit, a word byte or
// printable.
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_word_start(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_word_char(int c) { return is_word_start(c) || is_digit(c); }
bool is_printable(int c) { return c >= 0x20 && c < 0x7f; }

// Writes a byte as a backslash, an x and two upper-case hex digits, e.g. 7 as \x07; the buffer
// holds those four bytes and the terminator.
std::string hex_byte(unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
  return buf;
}

std::string byte_name(unsigned char c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned>(c));
  return buf;
}

// Wording for a run of one form in describe_forms; plural gives the wording that follows a count
// word.
std::string_view singular(FieldForm form) {
  switch (form) {
    case FieldForm::integer: return "an integer";
    case FieldForm::real: return "a real number";
    case FieldForm::string: return "a string";
    case FieldForm::symbol: return "a symbol";
    case FieldForm::expression: return "an expression";
    case FieldForm::real_list: return "a list of real numbers";
  }
  return "";
}

std::string_view plural(FieldForm form) {
  switch (form) {
    case FieldForm::integer: return "integers";
    case FieldForm::real: return "real numbers";
    case FieldForm::string: return "strings";
    case FieldForm::symbol: return "symbols";
    case FieldForm::expression: return "expressions";
    case FieldForm::real_list: return "lists of real numbers";
  }
  return "";
}

// Counts two to six come out as words and any other count as digits, e.g. 7 as "7". The n >= 2
// test comes first, so n - 2 cannot wrap around.
std::string count_word(std::size_t n) {
  static constexpr std::array<std::string_view, 5> words = {"two", "three", "four", "five", "six"};
  if (n >= 2 && n - 2 < words.size()) return std::string(words[n - 2]);
  return std::to_string(n);
}

[[noreturn]] void fail_expects(std::string_view owner, std::span<const FieldForm> forms) {
  throw StructureError(std::string(owner) + " expects " + describe_forms(forms));
}

// from_chars takes no leading "+", so one is dropped before converting; a "-" stays for from_chars
// to read.
std::string without_plus(const std::string& text) {
  return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

// Range is checked before form. So "+40000", or digits too many for long long, report the 16-bit
// range rather than a malformed number, while "12x" fails the end check.
std::int16_t to_int16(const std::string& text) {
  std::string digits = without_plus(text);
  long long v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc::result_out_of_range || v < -32768 || v > 32767) {
    throw StructureError(quote_for_message(text) +
                         " is outside the 16-bit integer range (-32768 to 32767)");
  }
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    throw StructureError("malformed number " + quote_for_message(text));
  }
  return static_cast<std::int16_t>(v);
}

double to_real(const std::string& text) {
  std::string digits = without_plus(text);
  double v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec == std::errc::result_out_of_range) {
    throw StructureError("the number " + quote_for_message(text) + " is out of range");
  }
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    throw StructureError("malformed number " + quote_for_message(text));
  }
  // Adding 0.0 turns -0.0 into 0.0 under the default rounding and leaves every other value as it
  // was.
  return v + 0.0;  // no number holds -0.0
}

// The form each node field is read in; the final return is reached only for a value outside the
// listed enumerators.
FieldForm form_of(ExprField field) {
  switch (field) {
    case ExprField::name:
    case ExprField::op: return FieldForm::string;
    case ExprField::value:
    case ExprField::num:
    case ExprField::den:
    case ExprField::re:
    case ExprField::im: return FieldForm::real;
    case ExprField::integ_value: return FieldForm::integer;
    case ExprField::coeffs: return FieldForm::real_list;
    case ExprField::left:
    case ExprField::right: return FieldForm::expression;
  }
  return FieldForm::expression;
}

// Linear search over kinds 0 to kExprKindCount - 1 by their printed names; the comparison is
// exact, so case matters.
std::optional<ExprKind> kind_named(std::string_view name) {
  for (int k = 0; k < kExprKindCount; ++k) {
    auto kind = static_cast<ExprKind>(k);
    if (kind_name(kind) == name) return kind;
  }
  return std::nullopt;
}

void check_operator(const std::string& op) {
  static constexpr std::array<std::string_view, 8> operators = {"==", "<>", "<",   ">",
                                                                "<=", ">=", "and", "or"};
  for (std::string_view known : operators) {
    if (op == known) return;
  }
  throw StructureError("unknown opl operator " + quote_for_message(op) +
                       " (one of ==, <>, <, >, <=, >=, and, or)");
}

// An empty list "[]" is allowed, but "[1,]" fails because a number must follow every comma.
// Integer-looking entries are read as reals, since `integral` is ignored here.
std::vector<double> read_real_list(StructureScanner& in, std::string_view owner,
                                   std::span<const FieldForm> forms) {
  std::vector<double> list;
  if (!in.accept('[')) fail_expects(owner, forms);
  if (in.accept(']')) return list;
  for (;;) {
    if (!in.at_number()) fail_expects(owner, forms);
    bool integral = false;
    list.push_back(to_real(in.read_number(integral)));
    if (in.accept(',')) continue;
    if (in.accept(']')) return list;
    // Running out of text gets its own message; any other stray token repeats what the owner
    // expects.
    if (in.at_end())
      throw StructureError("missing \"]\" to close the list of " + std::string(owner));
    fail_expects(owner, forms);
  }
}

// Each case breaks out to the shared fail_expects when the next token does not fit its form. An
// integer field also rejects "1.5" or "1e3", because read_number marks them as not integral.
FieldValue read_field(StructureScanner& in, FieldForm form, std::string_view owner,
                      std::span<const FieldForm> forms) {
  DepthGuard guard;
  bool integral = false;
  switch (form) {
    case FieldForm::integer: {
      if (!in.at_number()) break;
      std::string text = in.read_number(integral);
      if (!integral) break;
      return to_int16(text);
    }
    case FieldForm::real:
      if (!in.at_number()) break;
      return to_real(in.read_number(integral));
    case FieldForm::string:
      if (in.peek() != '"') break;
      return in.read_string();
    case FieldForm::symbol: {
      std::string word = in.read_word();
      if (word.empty()) break;
      return word;
    }
    case FieldForm::expression:
      if (!is_word_start(in.peek())) break;
      return read_structure(in);
    case FieldForm::real_list: return read_real_list(in, owner, forms);
  }
  fail_expects(owner, forms);
}

}  // namespace

// Runs of equal forms are merged: integer, integer, symbol, integer, integer gives "two integers,
// a symbol and two integers". The last part is joined with "and", the earlier ones with commas.
std::string describe_forms(std::span<const FieldForm> forms) {
  if (forms.empty()) return "no arguments";
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < forms.size();) {
    std::size_t run = 1;
    while (i + run < forms.size() && forms[i + run] == forms[i]) ++run;
    parts.push_back(run == 1 ? std::string(singular(forms[i]))
                             : count_word(run) + " " + std::string(plural(forms[i])));
    i += run;
  }
  std::string text = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) {
    text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  }
  return text;
}

// Double quotes and backslashes get a backslash before them, and unprintable bytes become \xNN.
// Only the first kQuotedMax bytes are kept, so a 50-byte text shows 40 bytes and then "...".
std::string quote_for_message(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < text.size() && i < kQuotedMax; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += is_printable(c) ? std::string(1, static_cast<char>(c)) : hex_byte(c);
  }
  if (text.size() > kQuotedMax) quoted += "...";
  return quoted + "\"";
}

void StructureScanner::skip_blanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

// The cast to unsigned char keeps bytes from 0x80 up in the range 128 to 255, well apart from
// kEnd.
int StructureScanner::peek() {
  skip_blanks();
  return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd;
}

bool StructureScanner::accept(char c) {
  if (peek() != static_cast<unsigned char>(c)) return false;
  ++pos_;
  return true;
}

std::string StructureScanner::read_word() {
  if (!is_word_start(peek())) return {};
  std::size_t start = pos_;
  while (pos_ < text_.size() && is_word_char(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  return std::string(text_.substr(start, pos_ - start));
}

// Looks ahead without consuming anything past the blanks: "-.5" and "+3" start numbers, while "+x"
// and a lone "." do not.
bool StructureScanner::at_number() {
  int c = peek();
  auto at = [this](std::size_t i) {
    return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : kEnd;
  };
  std::size_t i = (c == '+' || c == '-') ? 1 : 0;
  return is_digit(at(i)) || (at(i) == '.' && is_digit(at(i + 1)));
}

// Reads a sign, digits, an optional point and fraction, and an exponent that must have digits. If
// a word byte or another point follows, the whole run is consumed and quoted, so "12abc", "1e" and
// "1.2.3" each fail as a malformed number. "3." counts as not integral.
std::string StructureScanner::read_number(bool& integral) {
  skip_blanks();
  std::size_t start = pos_;
  auto at = [this] { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd; };
  auto digits = [&] {
    std::size_t from = pos_;
    while (is_digit(at())) ++pos_;
    return pos_ > from;
  };
  integral = true;
  if (at() == '+' || at() == '-') ++pos_;
  digits();
  if (at() == '.') {
    integral = false;
    ++pos_;
    digits();
  }
  bool well_formed = true;
  if (at() == 'e' || at() == 'E') {
    integral = false;
    ++pos_;
    if (at() == '+' || at() == '-') ++pos_;
    well_formed = digits();
  }
  if (!well_formed || is_word_char(at()) || at() == '.') {
    while (is_word_char(at()) || at() == '.') ++pos_;
    throw StructureError("malformed number " +
                         quote_for_message(text_.substr(start, pos_ - start)));
  }
  return std::string(text_.substr(start, pos_ - start));
}

// Called with the cursor at the opening quote. A NUL byte, or the end of text before the closing
// quote, throws. An unknown escape is named in the message, either as the printable byte itself
// or, for an unprintable one, in its byte 0xNN form.
std::string StructureScanner::read_string() {
  accept('"');
  std::string text;
  for (;;) {
    if (pos_ >= text_.size()) throw StructureError("unterminated string");
    char c = text_[pos_++];
    if (c == '"') return text;
    if (c == '\0') throw StructureError("NUL byte inside a string");
    if (c != '\\') {
      text += c;
      continue;
    }
    if (pos_ >= text_.size()) throw StructureError("unterminated string");
    char e = text_[pos_++];
    switch (e) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      default: {
        auto u = static_cast<unsigned char>(e);
        std::string escape = is_printable(u) ? std::string(1, e) + "\"" : "\" + " + byte_name(u);
        throw StructureError("unknown escape \"\\" + escape +
                             " in a string (use \\\" \\\\ \\n or \\t)");
      }
    }
  }
}

// For a word, number or sign start, it quotes the whole run of word bytes and points, so "12.5abc"
// shows in full. Other printable bytes show alone, and unprintable ones by their hex value.
std::string StructureScanner::describe_next() {
  int c = peek();
  if (c == kEnd) return "the end of the line";
  if (c == '"') return "a string";
  if (is_word_char(c) || c == '.' || c == '+' || c == '-') {
    std::size_t end = pos_ + 1;
    while (end < text_.size() &&
           (is_word_char(static_cast<unsigned char>(text_[end])) || text_[end] == '.')) {
      ++end;
    }
    return quote_for_message(text_.substr(pos_, end - pos_));
  }
  if (is_printable(c)) return quote_for_message(text_.substr(pos_, 1));
  return byte_name(static_cast<unsigned char>(c));
}

// The value count always equals forms.size(), so an empty form list accepts only "()". A comma
// must separate each pair of values, and after the last value only ")" is taken.
std::vector<FieldValue> read_fields(StructureScanner& in, std::string_view owner,
                                    std::span<const FieldForm> forms) {
  DepthGuard guard;
  if (!in.accept('(')) {
    throw StructureError("expected \"(\" after " + std::string(owner) + ", found " +
                         in.describe_next());
  }
  std::vector<FieldValue> values;
  values.reserve(forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (i > 0 && !in.accept(',')) fail_expects(owner, forms);
    values.push_back(read_field(in, forms[i], owner, forms));
  }
  if (in.accept(')')) return values;
  if (in.at_end()) throw StructureError("missing \")\" to close " + std::string(owner));
  fail_expects(owner, forms);
}

// The forms array is sized for the largest field list and cut to this kind's count. Operator
// fields are checked only after all fields are read; they hold a std::string because form_of gives
// them the string form.
Expr read_structure(StructureScanner& in) {
  DepthGuard guard;
  std::string name = in.read_word();
  if (name.empty()) throw StructureError("expected a node kind, found " + in.describe_next());
  std::optional<ExprKind> kind = kind_named(name);
  if (!kind) throw StructureError("unknown node kind " + quote_for_message(name));
  std::span<const ExprField> fields = fields_of(*kind);
  std::array<FieldForm, kMaxExprFields> forms{};
  for (std::size_t i = 0; i < fields.size(); ++i) forms[i] = form_of(fields[i]);
  std::vector<FieldValue> values = read_fields(in, name, std::span(forms).first(fields.size()));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == ExprField::op) check_operator(std::get<std::string>(values[i]));
  }
  return make_expr(*kind, std::move(values));
}

// Trailing blanks are allowed because at_end skips them; anything else after the expression is an
// error.
Expr read_structure(std::string_view text) {
  StructureScanner in(text);
  Expr e = read_structure(in);
  if (!in.at_end()) {
    throw StructureError("unexpected text after the expression: " + in.describe_next());
  }
  return e;
}

}  // namespace qv
