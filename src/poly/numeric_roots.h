// The complex roots of a polynomial with integer coefficients as doubles: each part is the
// double nearest to the exact value, found by certified root isolation refined until the
// enclosing ball rounds to a single double.
#pragma once

#include <complex>
#include <vector>

#include "poly/flint_handles.h"

namespace qv::poly {

// The roots of an irreducible polynomial of degree at least 1, ordered by real part and then
// by imaginary part. Real roots have an imaginary part of exactly zero, purely imaginary ones
// a real part of exactly zero.
std::vector<std::complex<double>> numeric_roots(const IntPoly& irreducible);

}  // namespace qv::poly
