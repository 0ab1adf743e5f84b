/*
 * Checks numeric_roots on integer polynomials in three ways: exact results compared with exact
 * equality, real roots checked to be the nearest doubles by exact sign tests, and roots of random
 * irreducible factors checked for count, size of residual and nearest real double. int_poly turns
 * a text polynomial into an integer one, and sign_at evaluates exactly at a rational, which is
 * what the nearest-double check relies on.
 */
#include "poly/numeric_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>

#include "poly/exact_numbers.h"
#include "poly_text.h"

namespace qv::poly {
namespace {

using testing_text::rat_poly;
using testing_text::text;

// Keeps the numerator of the rational polynomial read from text, so a polynomial with fractions
// such as x/2 + 1 becomes x + 2, which has the same roots.
IntPoly int_poly(const char* s) {
  IntPoly p;
  fmpq_poly_get_numerator(p.get(), rat_poly(s).get());
  return p;
}

// Evaluation is exact over the rationals, so the sign has no rounding in it.
int sign_at(const IntPoly& p, const Rational& x) {
  RatPoly q(p);
  Rational value;
  fmpq_poly_evaluate_fmpq(value.get(), q.get(), x.get());
  return fmpq_sgn(value.get());
}

// A real root r is the nearest double when p changes sign between the midpoints to r's
// neighbours, decided in exact arithmetic.
void expect_nearest_real_root(const IntPoly& p, double r) {
  double below = std::nextafter(r, -std::numeric_limits<double>::infinity());
  double above = std::nextafter(r, std::numeric_limits<double>::infinity());
  Rational low;
  Rational high;
  fmpq_add(low.get(), exact_rational(r).get(), exact_rational(below).get());
  // Halving the sum gives the midpoint between r and the double below it; high is built the same
  // way with the double above.
  fmpq_div_2exp(low.get(), low.get(), 1);
  fmpq_add(high.get(), exact_rational(r).get(), exact_rational(above).get());
  fmpq_div_2exp(high.get(), high.get(), 1);
  // The product is negative only when the signs strictly differ; a zero at either midpoint gives 0
  // and fails.
  EXPECT_LT(sign_at(p, low) * sign_at(p, high), 0) << text(p) << " at " << r;
}

// |p(r)| within what the rounding of r and the evaluation in doubles can explain.
void expect_vanishes(const IntPoly& p, std::complex<double> r) {
  std::complex<double> value = 0;
  std::complex<double> slope = 0;
  double scale = 0;
  // One Horner pass gives p(r) in value, p'(r) in slope, and the same recurrence on |coefficients|
  // and |r| in scale, which bounds the size of the rounding in the evaluation.
  for (slong i = p.degree(); i >= 0; --i) {
    double a = fmpz_get_d(p.get()->coeffs + i);
    slope = slope * r + value;
    value = value * r + a;
    scale = scale * std::abs(r) + std::fabs(a);
  }
  double eps = std::numeric_limits<double>::epsilon();
  // slope*|r|*eps covers moving r by one rounding step, and (degree+1)*scale*eps covers the
  // evaluation itself; the factor 4 is slack.
  double allowed = 4 * eps * (std::abs(slope) * std::abs(r) + (p.degree() + 1) * scale);
  EXPECT_LE(std::abs(value), allowed) << text(p) << " at " << r;
}

TEST(NumericRoots, ExactPartsWhereTheyAreExact) {
  using C = std::complex<double>;
  // The roots come in a fixed order, here -i before i, so the vectors compare element by element.
  EXPECT_EQ(numeric_roots(int_poly("x^2 + 1")), (std::vector<C>{{0, -1}, {0, 1}}));
  EXPECT_EQ(numeric_roots(int_poly("2*x + 3")), (std::vector<C>{{-1.5, 0}}));
  // Purely imaginary roots of an even polynomial have the real part exactly 0.
  std::vector<C> imaginary = numeric_roots(int_poly("x^4 + 3*x^2 + 1"));
  ASSERT_EQ(imaginary.size(), 4u);
  for (const C& r : imaginary) EXPECT_EQ(r.real(), 0.0);
  // The roots are ±i(√5 ± 1)/2; the last one, (1+√5)/2, must equal the double computed here bit
  // for bit.
  EXPECT_EQ(imaginary[3].imag(), (1 + std::sqrt(5.0)) / 2);
  // Real roots of an even polynomial stay real.
  std::vector<C> real = numeric_roots(int_poly("x^4 - 10*x^2 + 1"));
  ASSERT_EQ(real.size(), 4u);
  // The largest root √2+√3 must equal the sum of the two rounded square roots exactly.
  EXPECT_EQ(real[3], C(std::sqrt(2.0) + std::sqrt(3.0), 0));
}

TEST(NumericRoots, RealRootsAreTheNearestDoubles) {
  for (const char* s : {"x^3 - 2", "x^5 - x - 1", "x^4 - 10*x^2 + 1", "1000*x^3 - 3*x + 1",
                        "x^7 + 3*x^6 - 100000*x + 7"}) {
    IntPoly p = int_poly(s);
    for (const auto& r : numeric_roots(p)) {
      if (r.imag() == 0) expect_nearest_real_root(p, r.real());
    }
  }
}

TEST(NumericRoots, RandomIrreducibleFactorsVanishAtTheirRoots) {
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> coefficient(-30, 30);
  int checked = 0;
  for (int trial = 0; trial < 60; ++trial) {
    IntPoly p;
    // Degrees run from 3 to 10, and the leading coefficient 1 to 4 is never zero, so p has exactly
    // that degree.
    slong degree = 3 + trial % 8;
    for (slong i = 0; i < degree; ++i) fmpz_poly_set_coeff_si(p.get(), i, coefficient(rng));
    fmpz_poly_set_coeff_si(p.get(), degree, 1 + trial % 4);
    fmpz_poly_factor_t f;
    fmpz_poly_factor_init(f);
    fmpz_poly_factor(f, p.get());
    for (slong k = 0; k < f->num; ++k) {
      IntPoly irreducible;
      fmpz_poly_set(irreducible.get(), f->p + k);
      std::vector<std::complex<double>> roots = numeric_roots(irreducible);
      // Each irreducible factor is square-free, so it has exactly as many distinct roots as its
      // degree.
      EXPECT_EQ(static_cast<slong>(roots.size()), irreducible.degree());
      for (const auto& r : roots) {
        expect_vanishes(irreducible, r);
        if (r.imag() == 0) expect_nearest_real_root(irreducible, r.real());
        ++checked;
      }
    }
    fmpz_poly_factor_clear(f);
  }
  // Keeps the test from passing while checking almost no roots.
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace qv::poly
