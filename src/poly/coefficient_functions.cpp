// degree(P, x) and coeffs(P, x): a polynomial in x whose coefficients may hold other symbols.
#include "poly/multivariate.h"
#include "poly/poly_functions.h"
#include "poly/tree_builder.h"

namespace qv {

namespace {

std::optional<PolyReading> read_polynomial(const std::vector<Expr>& args) {
  if (args.size() != 2) return std::nullopt;
  return read_polynomials({args[0]}, {args[1]}, {.other_symbols = true, .quotients = false});
}

// The degree of 0 is -inf, so that deg(P Q) = deg P + deg Q holds for every P and Q.
Expr compute_degree(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  const poly::MPoly& p = input.forms[0].numerator;
  if (p.is_zero()) return simplified(ws, make_mult(make_int(-1), make_var("inf")));
  return make_int(double(p.degree(0)));
}

// Highest power first, zeros included: coeffs(x^3 + 2x, x) is [1, 0, 2, 0].
Expr compute_coeffs(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  const poly::MPoly& p = input.forms[0].numerator;
  std::vector<Expr> coefficients;
  for (slong k = std::max<slong>(p.degree(0), 0); k >= 0; --k) {
    poly::MPoly c = poly::coefficient_of_main_power(p, static_cast<ulong>(k));
    coefficients.push_back(simplified(ws, polynomial_tree(c, input.variables)));
  }
  return list_tree(coefficients);
}

}  // namespace

const PolyFunction kDegreeFunction{"degree", read_polynomial, compute_degree};
const PolyFunction kCoeffsFunction{"coeffs", read_polynomial, compute_coeffs};

}  // namespace qv
