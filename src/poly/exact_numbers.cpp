/*
 * Converts between finite doubles and exact FLINT rationals. exact_rational makes the mantissa a
 * whole number and moves the power of two to one side, nearest_double divides at 53 bits with arb,
 * and is_exact_double tests the round trip.
 */
#include "poly/exact_numbers.h"

#include <arf.h>

#include <cmath>

namespace qv::poly {

Rational exact_rational(double x) {
  // x = m * 2^(e - 53) with m a whole number below 2^53
  int e = 0;
  // For 0.75, frexp gives 0.75 with e = 0, so m = 3 * 2^51 and e = -53, and the fraction reduces
  // to 3/4.
  double m = std::ldexp(std::frexp(x, &e), 53);
  e -= 53;
  Integer numerator(static_cast<slong>(m));
  Integer denominator(1);
  if (e >= 0) {
    fmpz_mul_2exp(numerator.get(), numerator.get(), static_cast<ulong>(e));
  } else {
    fmpz_mul_2exp(denominator.get(), denominator.get(), static_cast<ulong>(-e));
  }
  Rational q;
  fmpq_set_fmpz_frac(q.get(), numerator.get(), denominator.get());
  return q;
}

double nearest_double(const Rational& q) {
  ArfValue num;
  ArfValue den;
  ArfValue quotient;
  arf_set_fmpz(num.get(), fmpq_numref(q.get()));
  arf_set_fmpz(den.get(), fmpq_denref(q.get()));
  arf_div(quotient.get(), num.get(), den.get(), 53, ARF_RND_NEAR);
  return arf_get_d(quotient.get(), ARF_RND_NEAR);
}

bool is_exact_double(const Rational& q) {
  double d = nearest_double(q);
  return std::isfinite(d) && fmpq_equal(exact_rational(d).get(), q.get());
}

}  // namespace qv::poly
