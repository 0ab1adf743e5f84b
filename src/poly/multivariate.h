// Polynomials in several variables over the rationals: factorisation, greatest common
// divisors, division and resultants in the main variable v0, coefficients, reduced fractions.
#pragma once

#include <optional>
#include <vector>

#include "poly/flint_handles.h"

namespace qv::poly {

struct MFactor {
  MPoly base;
  slong multiplicity;
};

// p = content * (product of base^multiplicity); the bases irreducible over Q, with integer
// coefficients, primitive, and a positive leading coefficient.
struct MFactorisation {
  Rational content;
  std::vector<MFactor> factors;
};

// None when FLINT gives up (it reports that rather than guessing). p must not be zero.
std::optional<MFactorisation> factor_multivariate(const MPoly& p);

// The greatest common divisor. When a and b both have integer coefficients it is the one of
// Z[v0, ...]: the gcd of their contents times the primitive gcd, with a positive leading
// coefficient. Otherwise it is monic. gcd(0, 0) is 0. None when FLINT gives up.
std::optional<MPoly> common_divisor(const MPoly& a, const MPoly& b);

struct MDivision {
  MPoly quotient;
  MPoly remainder;
};

// p = quotient * q + remainder with deg_v0 remainder < deg_v0 q: division in v0 over the ring
// of the other variables. Only when the coefficient of q's highest power of v0 is a nonzero
// number; none otherwise.
std::optional<MDivision> divide_in_main_variable(const MPoly& p, const MPoly& q);

// The resultant of a and b as polynomials in v0. None when FLINT gives up.
std::optional<MPoly> resultant_in_main_variable(const MPoly& a, const MPoly& b);

// The coefficient of v0^k in p, a polynomial in the other variables.
MPoly coefficient_of_main_power(const MPoly& p, ulong k);

// p, whose ring has the single variable v0, as a polynomial in one variable.
RatPoly as_univariate(const MPoly& p);

// n / d in lowest terms: both divided by their gcd and scaled to integer coefficients without
// a common factor, d with a positive leading coefficient. d must not be zero; false when FLINT
// gives up on the gcd.
bool reduce_fraction(MPoly& n, MPoly& d);

}  // namespace qv::poly
