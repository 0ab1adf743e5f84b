// The exact roots of an irreducible quadratic with integer coefficients,
// center +- scale * sqrt(radicand), times i when `imaginary`.
#pragma once

#include "poly/flint_handles.h"

namespace qv::poly {

struct QuadraticRoots {
  Rational center;
  Rational scale;  // positive
  // Positive, and free of the squares of small primes (and not a square itself unless 1):
  // x^2 - 8 gives 2 sqrt(2), x^2 + 1 gives 1 sqrt(1) i.
  Integer radicand;
  bool imaginary;
};

// For a x^2 + b x + c: (-b +- sqrt(b^2 - 4 a c)) / (2 a). q has degree 2.
QuadraticRoots quadratic_roots(const IntPoly& q);

}  // namespace qv::poly
