// Polynomials in one variable over the rationals: division and factorisation into irreducible
// factors.
#pragma once

#include <vector>

#include "poly/flint_handles.h"

namespace qv::poly {

struct Division {
  RatPoly quotient;
  RatPoly remainder;
};

// p = quotient * q + remainder with deg remainder < deg q. q must not be zero.
Division divide(const RatPoly& p, const RatPoly& q);

struct Factor {
  IntPoly base;
  slong multiplicity;
};

// p = content * (product of base^multiplicity). The bases are distinct, irreducible over Q,
// primitive with a positive leading coefficient, ordered by degree and then by coefficients
// from the constant term up.
struct Factorisation {
  Rational content;
  std::vector<Factor> factors;
};

// p must not be zero.
Factorisation factor_over_rationals(const RatPoly& p);

}  // namespace qv::poly
