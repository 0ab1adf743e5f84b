#include "poly/quotient_arithmetic.h"

#include <flint/fmpz_mpoly.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "poly/poly_limits.h"

namespace qv {

namespace {

using poly::MPoly;

// An upper bound of the bits of the coefficients: the integer part's and the content's.
double coefficient_bits(const MPoly& p) {
  const fmpq_mpoly_struct* a = p.get();
  double bits = double(std::labs(fmpz_mpoly_max_bits(a->zpoly)));
  return bits + double(fmpz_bits(fmpq_numref(a->content))) +
         double(fmpz_bits(fmpq_denref(a->content)));
}

MPoly product(const MPoly& a, const MPoly& b) {
  // A product too large for the memory ends the statement, even beyond the degree cap.
  slong variables = a.ring().variables();
  double terms = double(a.length()) * double(b.length());
  double bits = coefficient_bits(a) + coefficient_bits(b) +
                std::log2(double(std::max<slong>(1, std::min(a.length(), b.length()))));
  check_polynomial_size(terms, bits, variables);
  for (slong v = 0; v < variables; ++v) {
    if (a.degree(v) + b.degree(v) > kMaxReadDegree) throw DegreeTooHigh{};
  }
  MPoly p(a.ring());
  fmpq_mpoly_mul(p.get(), a.get(), b.get(), a.ctx());
  return p;
}

MPoly raised(const MPoly& base, double n) {
  slong variables = base.ring().variables();
  double length = double(base.length());
  double terms = 1;
  if (length > 1) {
    // At most the number of monomials of degree n in `length` terms, and at most the dense
    // count of the degrees reached.
    double combinations =
        std::exp(std::lgamma(length + n) - std::lgamma(n + 1) - std::lgamma(length));
    double dense = 1;
    for (slong v = 0; v < variables; ++v) dense *= double(base.degree(v)) * n + 1;
    terms = std::min(combinations, dense);
  }
  // Every coefficient has at least one bit, so an exponent beyond any memory fails here,
  // before it is converted to an integer, and before the degree cap leaves the call as it is.
  double bits = n * (coefficient_bits(base) + std::log2(std::max(1.0, length)));
  check_polynomial_size(terms, bits, variables);
  for (slong v = 0; v < variables; ++v) {
    if (double(base.degree(v)) * n > double(kMaxReadDegree)) throw DegreeTooHigh{};
  }
  MPoly p(base.ring());
  fmpq_mpoly_pow_ui(p.get(), base.get(), static_cast<ulong>(n), base.ctx());
  return p;
}

bool is_one(const MPoly& p) { return fmpq_mpoly_is_one(p.get(), p.ctx()) != 0; }

}  // namespace

PolyQuotient one(const poly::PolyRing& ring) {
  PolyQuotient q{MPoly(ring), MPoly(ring)};
  fmpq_mpoly_one(q.numerator.get(), ring.get());
  fmpq_mpoly_one(q.denominator.get(), ring.get());
  return q;
}

PolyQuotient multiply(const PolyQuotient& a, const PolyQuotient& b) {
  return {product(a.numerator, b.numerator), product(a.denominator, b.denominator)};
}

PolyQuotient add(const PolyQuotient& a, const PolyQuotient& b) {
  const poly::PolyRing& ring = a.numerator.ring();
  PolyQuotient s = one(ring);
  if (fmpq_mpoly_equal(a.denominator.get(), b.denominator.get(), ring.get())) {
    fmpq_mpoly_add(s.numerator.get(), a.numerator.get(), b.numerator.get(), ring.get());
    s.denominator = a.denominator;
    return s;
  }
  // a/b + c/d = (a (d/g) + c (b/g)) / (b (d/g)) with g = gcd(b, d)
  MPoly g(ring);
  if (is_one(a.denominator) || is_one(b.denominator) ||
      !fmpq_mpoly_gcd(g.get(), a.denominator.get(), b.denominator.get(), ring.get())) {
    fmpq_mpoly_one(g.get(), ring.get());
  }
  MPoly b_part(ring);
  MPoly d_part(ring);
  fmpq_mpoly_divides(b_part.get(), a.denominator.get(), g.get(), ring.get());
  fmpq_mpoly_divides(d_part.get(), b.denominator.get(), g.get(), ring.get());
  fmpq_mpoly_add(s.numerator.get(), product(a.numerator, d_part).get(),
                 product(b.numerator, b_part).get(), ring.get());
  s.denominator = product(a.denominator, d_part);
  return s;
}

PolyQuotient power(const PolyQuotient& base, double n) {
  const PolyQuotient& q = base;
  double magnitude = std::fabs(n);
  // A negative power is the inverse raised.
  const MPoly& up = n < 0 ? q.denominator : q.numerator;
  const MPoly& down = n < 0 ? q.numerator : q.denominator;
  return {raised(up, magnitude), raised(down, magnitude)};
}

}  // namespace qv
