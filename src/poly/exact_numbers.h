// Doubles and exact rationals: every finite double is a rational number with a power of two
// as its denominator, and every rational has a nearest double.
#pragma once

#include "poly/flint_handles.h"

namespace qv::poly {

// The exact value of a finite double.
Rational exact_rational(double x);

// The double nearest to q (ties to even); beyond the range of doubles, an infinity.
double nearest_double(const Rational& q);

// q when it is a double exactly; none otherwise.
bool is_exact_double(const Rational& q);

}  // namespace qv::poly
