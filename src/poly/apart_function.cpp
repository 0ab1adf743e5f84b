// apart(E, x): a quotient of polynomials in x with rational coefficients as partial fractions.
#include "poly/multivariate.h"
#include "poly/partial_fractions.h"
#include "poly/poly_functions.h"
#include "poly/poly_limits.h"
#include "poly/tree_builder.h"

namespace qv {

namespace {

// Accepts exactly two arguments and reads the first as a quotient in the variable args[1], with no
// other symbols; a denominator above kMaxFactorDegree in x is refused because partial_fractions
// factors it.
std::optional<PolyReading> read_apart(const std::vector<Expr>& args) {
  if (args.size() != 2) return std::nullopt;
  std::optional<PolyReading> r =
      read_polynomials({args[0]}, {args[1]}, {.other_symbols = false, .quotients = true});
  if (r && r->forms[0].denominator.degree(0) > kMaxFactorDegree) return std::nullopt;
  return r;
}

Expr compute_apart(Workspace& ws, const std::vector<Expr>& args, PolyReading& input) {
  const PolyQuotient& q = input.forms[0];
  // A zero denominator goes to division_by_zero, which is told whether the numerator is zero as
  // well.
  if (q.denominator.is_zero()) return division_by_zero(q.numerator.is_zero());
  poly::PartialFractions p =
      poly::partial_fractions(poly::as_univariate(q.numerator), poly::as_univariate(q.denominator));
  const Expr& x = args[1];
  Expr sum = polynomial_tree(p.polynomial, x);
  for (const poly::FractionTerm& t : p.fractions) {
    // Each term becomes numerator * base^-power: numerator 3, base x + 1 and power 2 give 3 * (x +
    // 1)^-2.
    Expr below = make_power(polynomial_tree(t.base, x), make_int(-double(t.power)));
    sum = make_plus(sum, make_mult(polynomial_tree(t.numerator, x), below));
  }
  return simplified(ws, sum);
}

}  // namespace

const PolyFunction kApartFunction{"apart", read_apart, compute_apart};

}  // namespace qv
