/*
 * Small shared helpers for the integration rules: tests on call nodes, numeric views of int and
 * fract nodes, constant and slope checks through the simplified derivative, and reading a numeric
 * quadratic out of an expression and integrating its reciprocal.
 */
#include "calculus/integral_support.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "calculus/derivative.h"
#include "rewrite/coef.h"
#include "simplify/functions.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

std::optional<double> real_value(const Expr& e) {
  if (e.is(ExprKind::int_)) return e.value();
  // A fract with a zero denominator gives no value instead of a division by zero.
  if (e.is(ExprKind::fract) && e.den() != 0.0) return e.num() / e.den();
  return std::nullopt;
}

}  // namespace

bool is_unary_call(const Expr& e, std::string_view name) {
  return is_unary_call(e) && e.name() == name;
}

// An argument that is a comma sequence marks a call with several arguments.
bool is_unary_call(const Expr& e) { return e.is(ExprKind::f) && !e.arg().is(ExprKind::comma); }

bool is_known(const Expr& e) {
  return !(e.is(ExprKind::f) && (e.name() == "d" || e.name() == "inte"));
}

std::optional<double> int_value(const Expr& e) {
  if (e.is(ExprKind::int_)) return e.value();
  return std::nullopt;
}

bool is_constant(Workspace& ws, const Expr& e, const Expr& x) { return is_constant_in(ws, e, x); }

Expr linear_slope(Workspace& ws, const Expr& u, const Expr& x) {
  Expr slope = derivative_simplified(ws, u, x);
  // Empty when the derivative failed, is 0, or still depends on x.
  if (!slope || slope.is_int(0) || !is_constant(ws, slope, x)) return Expr();
  return slope;
}

Expr reciprocal(const Expr& e) { return make_power(e, make_int(-1)); }

Expr number(double v) { return make_int(v); }

std::optional<Quadratic> quadratic_in(Workspace& ws, const Expr& u, const Expr& x) {
  constexpr std::size_t kDegree = 4;
  std::array<Expr, kDegree + 1> coefficients;
  Expr polynomial;
  for (std::size_t d = kDegree; d >= 1; --d) {
    Expr power = d == 1 ? x : make_power(x, make_int(static_cast<double>(d)));
    // Each coefficient of x^4 down to x^1 is extracted by coef and rebuilt into a polynomial, so
    // the constant term can be found as what is left.
    coefficients[d] = reduce(ws, coef(u, power));
    Expr term = make_mult(coefficients[d], power);
    polynomial = polynomial ? make_plus(polynomial, term) : term;
  }
  coefficients[0] = reduce(ws, make_minus(u, polynomial));
  // A leftover that depends on x, such as sin(x) or x^5, shows that u is no polynomial of degree
  // at most 4.
  if (!free_of(coefficients[0], x)) return std::nullopt;

  std::array<double, kDegree + 1> values{};
  for (std::size_t d = 0; d <= kDegree; ++d) {
    auto v = real_value(coefficients[d]);
    if (!v) return std::nullopt;
    values[d] = *v;
  }
  // Exactly degree 2 with numeric coefficients: 3 x^2 - 2 x + 5 gives a = 3, b = -2, c = 5.
  if (values[4] != 0.0 || values[3] != 0.0 || values[2] == 0.0) return std::nullopt;
  return Quadratic{values[2], values[1], values[0]};
}

Expr reciprocal_quadratic_integral(const Quadratic& q, const Expr& x) {
  const double h = q.b * 0.5;
  // h^2 - a c is a quarter of b^2 - 4 a c, so it has the same sign.
  const double discriminant = h * h - q.a * q.c;
  // a x + h
  Expr shifted = make_plus(make_mult(number(q.a), x), number(h));
  // Two real roots give a logarithm; x^2 - 1 has h = 0 and s = 1, giving ln(abs((x - 1)/(x +
  // 1)))/2.
  if (discriminant > 0.0) {
    const double s = std::sqrt(discriminant);
    Expr ratio = make_divide(make_minus(shifted, number(s)), make_plus(shifted, number(s)));
    return make_divide(make_f("ln", make_f("abs", ratio)), number(2.0 * s));
  }
  if (discriminant < 0.0) {
    // No real roots give an arctangent; x^2 + 1 has s = 1, giving atan(x).
    const double s = std::sqrt(0.0 - discriminant);
    return make_mult(make_fract(1.0, s), make_f("atan", make_divide(shifted, number(s))));
  }
  // A double root: a x^2 + b x + c equals (a x + h)^2/a, whose integral is -1/(a x + h); x^2 + 2 x
  // + 1 gives -1/(x + 1).
  return make_mult(make_int(-1), reciprocal(shifted));
}

}  // namespace qv
