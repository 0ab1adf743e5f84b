/*
 * Turns kernel numbers and polynomials back into raw trees. The polynomial builders fold their
 * terms left to right with plus and times, whose empty first operand starts a chain, and term_tree
 * drops a unit coefficient, or the monomial of a constant term.
 */
#include "poly/tree_builder.h"

#include "poly/exact_numbers.h"

namespace qv {

namespace {

using poly::Rational;

// c * x^e, leaving out a factor 1.
Expr term_tree(const Rational& c, Expr monomial) {
  // An empty monomial marks the constant term.
  if (!monomial) return number_tree(c);
  if (fmpq_is_one(c.get())) return monomial;
  return make_mult(number_tree(c), std::move(monomial));
}

Expr power_tree(const Expr& x, ulong e) {
  if (e == 1) return x;
  return make_power(x, make_int(double(e)));
}

Expr times(Expr a, Expr b) {
  if (!a) return b;
  return make_mult(std::move(a), std::move(b));
}

Expr plus(Expr a, Expr b) {
  if (!a) return b;
  return make_plus(std::move(a), std::move(b));
}

}  // namespace

Expr number_tree(const Rational& q) {
  // A whole number becomes an int node, its nearest double when too large to be exact.
  if (fmpz_is_one(fmpq_denref(q.get()))) return make_int(poly::nearest_double(q));
  Rational num;
  Rational den;
  fmpz_set(fmpq_numref(num.get()), fmpq_numref(q.get()));
  fmpz_set(fmpq_numref(den.get()), fmpq_denref(q.get()));
  // The two parts are copied into rationals of their own so that each can be tested: 1/3 gives
  // fract(1, 3), and a part beyond the exact doubles rounds the whole quotient instead.
  if (poly::is_exact_double(num) && poly::is_exact_double(den)) {
    return make_fract(poly::nearest_double(num), poly::nearest_double(den));
  }
  return make_int(poly::nearest_double(q));
}

Expr polynomial_tree(const poly::MPoly& p, const std::vector<Expr>& variables) {
  slong n = static_cast<slong>(variables.size());
  // At least one slot, so that data() points somewhere even in a ring without variables.
  std::vector<ulong> exponents(static_cast<std::size_t>(std::max<slong>(n, 1)));
  Expr sum;
  for (slong i = 0; i < p.length(); ++i) {
    Rational c;
    fmpq_mpoly_get_term_coeff_fmpq(c.get(), p.get(), i, p.ctx());
    fmpq_mpoly_get_term_exp_ui(exponents.data(), p.get(), i, p.ctx());
    Expr monomial;
    for (slong v = 0; v < n; ++v) {
      ulong e = exponents[static_cast<std::size_t>(v)];
      if (e != 0) monomial = times(monomial, power_tree(variables[static_cast<std::size_t>(v)], e));
    }
    sum = plus(sum, term_tree(c, monomial));
  }
  // The zero polynomial has no terms and gives 0.
  return sum ? sum : make_int(0);
}

Expr polynomial_tree(const poly::RatPoly& p, const Expr& x) {
  Expr sum;
  for (slong e = 0; e <= p.degree(); ++e) {
    Rational c;
    fmpq_poly_get_coeff_fmpq(c.get(), p.get(), e);
    // Zero coefficients between the lowest and the highest power leave no term.
    if (fmpq_is_zero(c.get())) continue;
    sum = plus(sum, term_tree(c, e == 0 ? Expr() : power_tree(x, static_cast<ulong>(e))));
  }
  return sum ? sum : make_int(0);
}

Expr polynomial_tree(const poly::IntPoly& p, const Expr& x) {
  return polynomial_tree(poly::RatPoly(p), x);
}

}  // namespace qv
