// Partial fractions over the rationals: a quotient of two polynomials in one variable as a
// polynomial plus a sum of proper fractions over powers of irreducible factors.
#pragma once

#include <vector>

#include "poly/flint_handles.h"

namespace qv::poly {

// numerator / base^power with deg numerator < deg base.
struct FractionTerm {
  RatPoly numerator;
  IntPoly base;
  slong power;
};

struct PartialFractions {
  RatPoly polynomial;
  std::vector<FractionTerm> fractions;
};

// n / d as the polynomial part plus the fractions, by factor (in the order of
// factor_over_rationals) and for each factor by ascending power. d must not be zero.
PartialFractions partial_fractions(const RatPoly& n, const RatPoly& d);

}  // namespace qv::poly
