// factor(E, x) and cancel(E): a quotient of polynomials as a product of irreducible factors
// over the rationals, and in lowest terms with both parts expanded.
#include "poly/multivariate.h"
#include "poly/poly_functions.h"
#include "poly/poly_limits.h"
#include "poly/tree_builder.h"
#include "poly/univariate.h"

namespace qv {

namespace {

using poly::MPoly;
using poly::Rational;

bool within_factor_limits(const MPoly& p) {
  slong variables = p.ring().variables();
  if (variables == 1) return p.degree(0) <= kMaxFactorDegree;
  if (p.length() > kMaxMultiFactorTerms) return false;
  for (slong v = 0; v < variables; ++v) {
    if (p.degree(v) > kMaxMultiFactorDegree) return false;
  }
  return true;
}

Expr power_tree(Expr base, slong exponent) {
  if (exponent == 1) return base;
  return make_power(std::move(base), make_int(double(exponent)));
}

// p = content * (product of the factors): returns the content and appends each factor's
// tree, its power multiplied by `side` (1 for a numerator, -1 for a denominator).
Rational factor_into(const MPoly& p, const std::vector<Expr>& variables, slong side,
                     std::vector<Expr>& factors) {
  Rational content;
  if (p.is_constant()) {
    fmpq_mpoly_get_fmpq(content.get(), p.get(), p.ctx());
    return content;
  }
  if (p.ring().variables() == 1) {
    poly::Factorisation f = poly::factor_over_rationals(poly::as_univariate(p));
    for (const poly::Factor& factor : f.factors) {
      factors.push_back(
          power_tree(polynomial_tree(factor.base, variables[0]), side * factor.multiplicity));
    }
    return f.content;
  }
  std::optional<poly::MFactorisation> f = poly::factor_multivariate(p);
  if (!f) {
    // Unfactored is still equal: FLINT gave up, not the algebra.
    factors.push_back(power_tree(polynomial_tree(p, variables), side));
    fmpq_one(content.get());
    return content;
  }
  for (const poly::MFactor& factor : f->factors) {
    factors.push_back(
        power_tree(polynomial_tree(factor.base, variables), side * factor.multiplicity));
  }
  return f->content;
}

std::optional<PolyReading> read_factor(const std::vector<Expr>& args) {
  if (args.size() != 2) return std::nullopt;
  std::optional<std::vector<Expr>> named = named_variables(args[1], true);
  if (!named) return std::nullopt;
  std::optional<PolyReading> r =
      read_polynomials({args[0]}, *named, {.other_symbols = true, .quotients = true});
  if (!r) return r;
  const PolyQuotient& q = r->forms[0];
  if (!within_factor_limits(q.numerator) || !within_factor_limits(q.denominator)) {
    return std::nullopt;
  }
  return r;
}

Expr compute_factor(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  PolyQuotient& q = input.forms[0];
  if (q.denominator.is_zero()) return division_by_zero(q.numerator.is_zero());
  // Without a reduced fraction the factors below are still equal to the input.
  poly::reduce_fraction(q.numerator, q.denominator);
  std::vector<Expr> factors;
  Rational content = factor_into(q.numerator, input.variables, 1, factors);
  Rational below = factor_into(q.denominator, input.variables, -1, factors);
  fmpq_div(content.get(), content.get(), below.get());
  Expr product = number_tree(content);
  for (const Expr& f : factors) product = make_mult(product, f);
  return simplified(ws, product);
}

std::optional<PolyReading> read_cancel(const std::vector<Expr>& args) {
  if (args.size() != 1) return std::nullopt;
  return read_polynomials({args[0]}, {}, {.other_symbols = true, .quotients = true});
}

Expr compute_cancel(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  PolyQuotient& q = input.forms[0];
  if (q.denominator.is_zero()) return division_by_zero(q.numerator.is_zero());
  if (!poly::reduce_fraction(q.numerator, q.denominator)) return Expr();
  Expr n = polynomial_tree(q.numerator, input.variables);
  if (fmpq_mpoly_is_one(q.denominator.get(), q.denominator.ctx())) return simplified(ws, n);
  Expr d = polynomial_tree(q.denominator, input.variables);
  return simplified(ws, make_mult(n, make_power(d, make_int(-1))));
}

}  // namespace

const PolyFunction kFactorFunction{"factor", read_factor, compute_factor};
const PolyFunction kCancelFunction{"cancel", read_cancel, compute_cancel};

}  // namespace qv
