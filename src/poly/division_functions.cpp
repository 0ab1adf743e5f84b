// quotient(P, Q, x), remainder(P, Q, x), polygcd(P, Q, x) and resultant(P, Q, x): two
// polynomials in x whose coefficients may hold other symbols.
#include "poly/multivariate.h"
#include "poly/poly_functions.h"
#include "poly/poly_limits.h"
#include "poly/tree_builder.h"

namespace qv {

namespace {

std::optional<PolyReading> read_pair(const std::vector<Expr>& args) {
  if (args.size() != 3) return std::nullopt;
  return read_polynomials({args[0], args[1]}, {args[2]},
                          {.other_symbols = true, .quotients = false});
}

const poly::MPoly& first(const PolyReading& input) { return input.forms[0].numerator; }
const poly::MPoly& second(const PolyReading& input) { return input.forms[1].numerator; }

// Division needs the divisor's leading coefficient in x to be a number (or the divisor zero,
// which divides like 1/0).
std::optional<PolyReading> read_division(const std::vector<Expr>& args) {
  std::optional<PolyReading> r = read_pair(args);
  if (!r || second(*r).is_zero()) return r;
  const poly::MPoly& q = second(*r);
  if (!poly::coefficient_of_main_power(q, static_cast<ulong>(q.degree(0))).is_constant()) {
    return std::nullopt;
  }
  return r;
}

Expr divided(Workspace& ws, const PolyReading& input, bool quotient) {
  if (second(input).is_zero()) return division_by_zero(first(input).is_zero());
  std::optional<poly::MDivision> d = poly::divide_in_main_variable(first(input), second(input));
  const poly::MPoly& part = quotient ? d->quotient : d->remainder;
  return simplified(ws, polynomial_tree(part, input.variables));
}

Expr compute_quotient(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  return divided(ws, input, true);
}

Expr compute_remainder(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  return divided(ws, input, false);
}

Expr compute_gcd(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  std::optional<poly::MPoly> g = poly::common_divisor(first(input), second(input));
  return g ? simplified(ws, polynomial_tree(*g, input.variables)) : Expr();
}

// The resultant is a determinant of the size of both degrees together; with other symbols its
// entries are polynomials, so the degrees are held to the caps of factorisation.
std::optional<PolyReading> read_resultant(const std::vector<Expr>& args) {
  std::optional<PolyReading> r = read_pair(args);
  if (!r) return r;
  slong cap = r->ring->variables() == 1 ? kMaxFactorDegree : kMaxMultiFactorDegree;
  if (first(*r).degree(0) > cap || second(*r).degree(0) > cap) return std::nullopt;
  return r;
}

Expr compute_resultant(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  std::optional<poly::MPoly> r = poly::resultant_in_main_variable(first(input), second(input));
  return r ? simplified(ws, polynomial_tree(*r, input.variables)) : Expr();
}

}  // namespace

const PolyFunction kQuotientFunction{"quotient", read_division, compute_quotient};
const PolyFunction kRemainderFunction{"remainder", read_division, compute_remainder};
const PolyFunction kGcdFunction{"polygcd", read_pair, compute_gcd};
const PolyFunction kResultantFunction{"resultant", read_resultant, compute_resultant};

}  // namespace qv
