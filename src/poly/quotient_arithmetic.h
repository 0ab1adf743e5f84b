// Arithmetic on quotients of polynomials that checks the size of a result before building it:
// the reading of trees into the kernel computes with it.
#pragma once

#include "poly/flint_handles.h"

namespace qv {

// numerator / denominator; a zero denominator stands for a division by zero.
struct PolyQuotient {
  poly::MPoly numerator;
  poly::MPoly denominator;
};

// Thrown when a result would have a degree above kMaxReadDegree in some variable.
struct DegreeTooHigh {};

// 1/1 in the ring.
PolyQuotient one(const poly::PolyRing& ring);

// The product and sum of a and b; the sum over the least common denominator. Like the
// power, they end the statement with the memory fault when the result would not fit in the
// expression memory left, and throw DegreeTooHigh.
PolyQuotient multiply(const PolyQuotient& a, const PolyQuotient& b);
PolyQuotient add(const PolyQuotient& a, const PolyQuotient& b);

// base^n for a whole number n (negative ones invert), given as a double so that any exponent
// of a tree can be checked before it is used.
PolyQuotient power(const PolyQuotient& base, double n);

}  // namespace qv
