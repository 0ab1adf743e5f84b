/*
 * Writes an expression tree as text to the workspace by recursive descent. write dispatches on the
 * node kind; helpers turn fractions, complex numbers, reciprocal factors, powers and some
 * functions into their written forms, often by building a new tree and writing that. Operands pass
 * through write_operand, which adds parentheses by the context they stand in. The notation is read
 * once per writer and chooses signs, operators and line breaks. Every step returns a bool chained
 * with &&, so the first false stops the output and leaves the text before it written.
 */
#include "writer/notation_writer.h"

#include <cmath>
#include <string_view>

#include "runtime/faults.h"
#include "writer/notation_mode.h"
#include "writer/number_format.h"

namespace qv {

namespace {

// Code page 437 signs of the math notation.
constexpr std::string_view kPiSign = "\xE3";
constexpr std::string_view kRootSign = "\xFB";
constexpr std::string_view kIntegralSign = "\xF4";

// The contexts an operand is written in, each set of parenthesised kinds holding the one
// before it.
enum class Context { sum, product, denominator, power };

// The contexts are ordered sum < product < denominator < power, so >= covers a context and every
// stricter one: a + b is bracketed in a*(a + b), a negative int in 1/(-2), and a power only inside
// another power, as in (a^b)^c.
bool needs_parentheses(Context context, const Expr& e) {
  switch (e.kind()) {
    case ExprKind::opl: return true;
    case ExprKind::plus:
    case ExprKind::minus: return context != Context::sum;
    case ExprKind::complex:
      // A complex number with real part 0 is written as a product, b i, which needs no brackets
      // inside a product.
      return context >= Context::denominator || (context == Context::product && e.re() != 0);
    case ExprKind::fract:
    case ExprKind::sign:
    case ExprKind::mult: return context >= Context::denominator;
    case ExprKind::int_: return context >= Context::denominator && e.value() < 0;
    case ExprKind::power: return context == Context::power;
    default: return false;
  }
}

bool has_exponent(const Expr& e, double exponent) {
  return e.is(ExprKind::power) && e.right().is_int(exponent);
}

bool has_negative_int_exponent(const Expr& e) {
  return e.is(ExprKind::power) && e.right().is(ExprKind::int_) && e.right().value() < 0;
}

bool has_negative_fract_exponent(const Expr& e) {
  return e.is(ExprKind::power) && e.right().is(ExprKind::fract) && e.right().num() < 0;
}

// b^-n -> b^n, for an exponent that is a negative int or a fraction with negative numerator.
Expr with_positive_exponent(const Expr& p) {
  // Precondition: p is a power whose exponent is an int or a fraction; b^-3 becomes b^3 and
  // b^(-1/2) becomes b^(1/2).
  const Expr& exponent = p.right();
  if (exponent.is(ExprKind::int_)) return make_power(p.left(), make_int(-exponent.value()));
  return make_power(p.left(), make_fract(-exponent.num(), exponent.den()));
}

// A power written as base^exponent whose base text starts with a digit: after a unary minus
// it must be parenthesised, because -2^x reads back as (-2)^x.
bool is_plain_power_of_digits(const Expr& e) {
  if (!e.is(ExprKind::power)) return false;
  const Expr& base = e.left();
  const Expr& exponent = e.right();
  bool written_plainly =
      !exponent.is_int(0.5) && !has_negative_int_exponent(e) && !has_negative_fract_exponent(e);
  // A negative number base is already bracketed in power context, as (-2)^x, so it does not count
  // as a plain power of digits.
  return written_plainly && base.is_number() && !needs_parentheses(Context::power, base);
}

// Matches format_whole's range, so the parts of a fraction that pass are written with all their
// digits.
bool is_whole_below_1e16(double v) { return std::floor(v) == v && std::fabs(v) < 1e16; }

class NotationWriter {
 public:
  explicit NotationWriter(Workspace& ws) : ws_(ws), mode_(notation_mode(ws)) {}

  bool write(const Expr& e) {
    DepthGuard guard;
    switch (e.kind()) {
      case ExprKind::var:
        // The pi sign is used only in math notation; elsewhere pi is written by name.
        if (e.is_var("pi") && mode_ == NotationMode::math) return put(kPiSign);
        if (e.is_var("null")) return true;
        // Writing the symbol text is how a program returns from graphics to text mode.
        if (e.is_var("text") && ws_.graphics) ws_.graphics->leave();
        return put(e.name());
      case ExprKind::pattern: return put(e.name()) && put("_");
      case ExprKind::string: return put(e.name());
      case ExprKind::integ: return put(std::to_string(e.integ_value()));
      case ExprKind::int_: return put(format_shown(e.value(), ws_.store.preferences));
      case ExprKind::fract: return write_fract(e);
      case ExprKind::complex: return write_complex(e);
      case ExprKind::plus:
        return write_operand(Context::sum, e.left()) && put(" + ") && line_break_check() &&
               write_operand(Context::sum, e.right());
      case ExprKind::minus:
        // The right operand of a minus is written in product context, so a - (b + c) keeps its
        // brackets while a + b - c needs none.
        return write_operand(Context::sum, e.left()) && put(" - ") && line_break_check() &&
               write_operand(Context::product, e.right());
      case ExprKind::mult: return write_mult(e);
      case ExprKind::power: return write_power(e);
      case ExprKind::assign: return write(e.left()) && put(" := ") && write(e.right());
      case ExprKind::opl:
        return write(e.left()) && put(" ") && put(e.op()) && put(" ") && write(e.right());
      case ExprKind::eq: return write(e.left()) && put(" = ") && write(e.right());
      case ExprKind::sign:
        if (is_plain_power_of_digits(e.left())) return put("-") && write_parenthesised(e.left());
        return put("-") && write_operand(Context::product, e.left());
      case ExprKind::f: return write_function(e);
      case ExprKind::index: return put(e.name()) && put("[") && write(e.arg()) && put("]");
      case ExprKind::blan: return put("[") && write(e.arg()) && put("]");
      case ExprKind::comma:
        // A comma whose right side is the symbol newline ends the line instead of writing a
        // separator.
        if (e.right().is_var("newline")) return write(e.left()) && put("\n");
        return write(e.left()) && put(", ") && line_break_check() && write(e.right());
      case ExprKind::divide:
      case ExprKind::poly: return false;  // internal forms with no written notation
    }
    return false;
  }

 private:
  bool put(std::string_view text) {
    ws_.write(text);
    return true;
  }

  bool write_operand(Context context, const Expr& e) {
    DepthGuard guard;
    if (needs_parentheses(context, e)) return write_parenthesised(e);
    return write(e);
  }

  bool write_parenthesised(const Expr& e) { return put("(") && write(e) && put(")"); }

  // Long results continue on a new line; Fortran marks the continuation in column 6.
  bool line_break_check() {
    int column = ws_.out().column();
    // Breaks come only after an operator or comma, once the column passes the limit; the other
    // notations never break.
    if (mode_ == NotationMode::math && column > 60) return put("\n");
    // Five blanks and + put the continuation mark in column 6.
    if (mode_ == NotationMode::fortran && column > 65) return put("\n     +");
    return true;
  }

  bool write_fract(const Expr& e) {
    // When both parts are whole below 1e16 they are written in full regardless of the digit
    // preference, so 3/7 stays 3/7.
    if (is_whole_below_1e16(e.num()) && is_whole_below_1e16(e.den())) {
      return put(format_whole(e.num())) && put("/") && put(format_whole(e.den()));
    }
    const Preferences& preferences = ws_.store.preferences;
    return put(format_shown(e.num(), preferences)) && put("/") &&
           put(format_shown(e.den(), preferences));
  }

  // A complex number is written as the sum or difference it stands for.
  bool write_complex(const Expr& e) {
    double a = e.re();
    double b = e.im();
    if (a == 0 && b == 1) return put("i");
    Expr i = make_var("i");
    if (a == 0 && b == -1) return write(make_sign(i));
    if (a == 0) return write(make_mult(make_int(b), i));
    if (b == 1) return write(make_plus(make_int(a), i));
    if (b == -1) return write(make_minus(make_int(a), i));
    if (b > 0) return write(make_plus(make_int(a), make_mult(make_int(b), i)));
    // With a = 3 and b = -2 the tree minus(3, mult(2, i)) is written 3 - 2*i, or 3 - 2 i in math
    // notation.
    return write(make_minus(make_int(a), make_mult(make_int(0 - b), i)));
  }

  bool write_over_denominator(const Expr& numerator, const Expr& denominator) {
    return write_operand(Context::product, numerator) && put("/") &&
           write_operand(Context::denominator, denominator);
  }

  bool write_over_power(const Expr& numerator, const Expr& negative_power) {
    return write_operand(Context::product, numerator) && put("/") &&
           write(with_positive_exponent(negative_power));
  }

  bool write_mult(const Expr& e) {
    const Expr& a = e.left();
    const Expr& b = e.right();
    // a * b^-1 -> a/b, either order
    if (has_exponent(b, -1)) return write_over_denominator(a, b.left());
    // The right factor is tested before the left in each pair of checks.
    if (has_exponent(a, -1)) return write_over_denominator(b, a.left());
    // a * b^-n -> a/b^n, either order
    if (has_negative_int_exponent(b)) return write_over_power(a, b);
    // a * b^-2 is written a/b^2; the divisor is the power with its exponent negated.
    if (has_negative_int_exponent(a)) return write_over_power(b, a);
    // a * b^(-n/d) -> a/b^(n/d), either order
    if (has_negative_fract_exponent(b)) return write_over_power(a, b);
    if (has_negative_fract_exponent(a)) return write_over_power(b, a);
    return write_operand(Context::product, a) && put(mode_ == NotationMode::math ? " " : "*") &&
           line_break_check() && write_operand(Context::product, b);
  }

  bool write_power(const Expr& e) {
    const Expr& base = e.left();
    if (e.right().is_int(0.5)) {
      // The root sign takes its operand in power context, so a sum after it is bracketed.
      if (mode_ == NotationMode::math) return put(kRootSign) && write_operand(Context::power, base);
      return put("sqrt") && write_parenthesised(base);
    }
    if (e.right().is_int(-1)) return put("1/") && write_operand(Context::denominator, base);
    if (has_negative_int_exponent(e) || has_negative_fract_exponent(e)) {
      return put("1/") && write(with_positive_exponent(e));
    }
    // Both sides use power context, so a power as base or exponent is bracketed: (a^b)^c, a^(b^c).
    return write_operand(Context::power, base) &&
           put(mode_ == NotationMode::fortran ? "**" : "^") &&
           write_operand(Context::power, e.right());
  }

  bool write_function(const Expr& e) {
    const std::string& name = e.name();
    const Expr& arg = e.arg();
    bool math = mode_ == NotationMode::math;
    // fac(a) -> a!
    if (name == "fac") return write_operand(Context::power, arg) && put("!");
    // d(y(x), x) -> y'(x)
    if (name == "d" && arg.is(ExprKind::comma) && arg.left().is(ExprKind::f) &&
        expr_same(arg.left().arg(), arg.right())) {
      // Only when the differentiation variable is the same tree as the function's argument:
      // d(y(x), x) gives y'(x), while d(y(x), t) is written as a call.
      return put(arg.left().name()) && put("'") && write_parenthesised(arg.left().arg());
    }
    if (name == "inte" && math) {
      // inte(a, x) -> integral sign, a dx
      if (arg.is(ExprKind::comma) && !arg.left().is(ExprKind::comma)) {
        // Only inte with exactly two arguments; more arguments fall through to the bracketed form
        // below.
        return put(kIntegralSign) && put(" ") && write_operand(Context::product, arg.left()) &&
               put(" d") && write_operand(Context::power, arg.right());
      }
      return put(kIntegralSign) && put(" ") && write_parenthesised(arg);
    }
    if (name == "abs" && math) return put("|") && write(arg) && put("|");
    // Every other function, and every function outside math notation apart from fac and d, is
    // written as a call.
    return put(name) && write_parenthesised(arg);
  }

  Workspace& ws_;
  NotationMode mode_;
};

}  // namespace

// A fresh writer per call, so a change to output takes effect at the next write.
bool write_expr(Workspace& ws, const Expr& e) { return NotationWriter(ws).write(e); }

}  // namespace qv
