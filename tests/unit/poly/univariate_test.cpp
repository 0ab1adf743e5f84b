/*
 * Tests factor_over_rationals and divide on rational polynomials. The fixed rows compare the text
 * of a factorisation (content, then the bases with their multiplicities) with the expected text.
 * The random tests multiply the factors back with product_of and check that the bases are
 * normalised. A last test checks that quotient times divisor plus remainder gives the dividend,
 * and that the remainder is shorter than the divisor.
 */
#include "poly/univariate.h"

#include <gtest/gtest.h>

#include <random>

#include "poly_text.h"

namespace qv::poly {
namespace {

using testing_text::factors_text;
using testing_text::rat_poly;
using testing_text::text;

struct FactorRow {
  const char* input;
  const char* factors;
};

TEST(Univariate, KnownFactorisations) {
  // The rows use the kernel's own factor order, because factors_text is called without sorting.
  const FactorRow rows[] = {
      {"x^4 + 4", "1 (x^2-2*x+2) (x^2+2*x+2)"},
      {"x^6 - 1", "1 (x-1) (x+1) (x^2-x+1) (x^2+x+1)"},
      // The cyclotomic polynomials of the divisors of 12 and of 15.
      {"x^12 - 1", "1 (x-1) (x+1) (x^2-x+1) (x^2+1) (x^2+x+1) (x^4-x^2+1)"},
      {"x^15 - 1", "1 (x-1) (x^2+x+1) (x^4+x^3+x^2+x+1) (x^8-x^7+x^5-x^4+x^3-x+1)"},
      // Irreducible although it splits modulo every prime.
      {"x^4 - 10*x^2 + 1", "1 (x^4-10*x^2+1)"},
      {"x^8 - 40*x^6 + 352*x^4 - 960*x^2 + 576", "1 (x^8-40*x^6+352*x^4-960*x^2+576)"},
      // Content and sign stay in front.
      {"x^2/4 - 1", "1/4 (x-2) (x+2)"},
      {"1 - x^2", "-1 (x-1) (x+1)"},
      {"2*x^2 - 2", "2 (x-1) (x+1)"},
      {"-3*x + 6", "-3 (x-2)"},
      {"x/3 + 1/2", "1/6 (2*x+3)"},
      {"7", "7"},
      // Repeated factors, and a square that is not a perfect square over Q.
      {"x^6 - 3*x^5 + x^4 + 4*x^3 - 3*x^2 - x + 1", "1 (x-1)^3 (x+1) (x^2-x-1)"},
      {"(x^2 - 2)^2*(x + 3)^3*x", "1 (x) (x+3)^3 (x^2-2)^2"},
  };
  for (const FactorRow& row : rows) {
    EXPECT_EQ(factors_text(factor_over_rationals(rat_poly(row.input))), row.factors) << row.input;
  }
}

RatPoly random_poly(std::mt19937& rng, slong degree, int height) {
  std::uniform_int_distribution<int> coefficient(-height, height);
  RatPoly p;
  for (slong i = 0; i <= degree; ++i) {
    fmpq_poly_set_coeff_si(p.get(), i, coefficient(rng));
  }
  return p;
}

// Rebuilds content times each base raised to its multiplicity. For 1/4 (x-2) (x+2) this gives
// x^2/4 - 1 again.
RatPoly product_of(const Factorisation& f) {
  RatPoly p;
  fmpq_poly_set_fmpq(p.get(), f.content.get());
  for (const Factor& factor : f.factors) {
    RatPoly power(factor.base);
    fmpq_poly_pow(power.get(), power.get(), static_cast<ulong>(factor.multiplicity));
    fmpq_poly_mul(p.get(), p.get(), power.get());
  }
  return p;
}

// Products of random factors (some repeated, some with a rational scale) factor back into
// irreducible, normalised bases whose product is the input.
TEST(Univariate, FactorsMultiplyBackOnRandomProducts) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 200; ++trial) {
    // A random constant from -9 to 9, replaced by 1 when it is 0 and then divided by 1 to 5, gives
    // a rational content that the factorisation must keep in front.
    RatPoly p = random_poly(rng, 0, 9);
    if (p.is_zero()) fmpq_poly_one(p.get());
    fmpq_poly_scalar_div_si(p.get(), p.get(), 1 + trial % 5);
    for (int k = 0; k < 3; ++k) {
      RatPoly f = random_poly(rng, 1 + (trial + k) % 4, 5);
      // A zero factor would make the product zero, so it is skipped.
      if (f.is_zero()) continue;
      // Powers of 1 to 3 put repeated factors in the input.
      fmpq_poly_pow(f.get(), f.get(), 1 + (trial * (k + 1)) % 3);
      fmpq_poly_mul(p.get(), p.get(), f.get());
    }
    Factorisation f = factor_over_rationals(p);
    EXPECT_TRUE(fmpq_poly_equal(product_of(f).get(), p.get())) << text(p);
    for (const Factor& factor : f.factors) {
      // Every base must have a positive leading coefficient, content 1 and no repeated factor, so
      // the sign and scale all end up in the content.
      EXPECT_GT(fmpz_sgn(fmpz_poly_lead(factor.base.get())), 0) << text(p);
      Integer content;
      fmpz_poly_content(content.get(), factor.base.get());
      EXPECT_TRUE(fmpz_is_one(content.get())) << text(p);
      EXPECT_TRUE(fmpz_poly_is_squarefree(factor.base.get())) << text(p);
    }
  }
}

TEST(Univariate, DivisionLeavesAShorterRemainder) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    RatPoly p = random_poly(rng, trial % 9, 20);
    RatPoly q = random_poly(rng, trial % 5, 20);
    // A zero divisor is skipped, because division by it is not tested here.
    if (q.is_zero()) continue;
    // Dividing by 1 to 7 gives the divisor fractional coefficients.
    fmpq_poly_scalar_div_si(q.get(), q.get(), 1 + trial % 7);
    Division d = divide(p, q);
    RatPoly back;
    fmpq_poly_mul(back.get(), d.quotient.get(), q.get());
    fmpq_poly_add(back.get(), back.get(), d.remainder.get());
    EXPECT_TRUE(fmpq_poly_equal(back.get(), p.get())) << text(p) << " / " << text(q);
    // The remainder must have lower degree than the divisor, so the quotient is the unique one.
    EXPECT_LT(d.remainder.degree(), q.degree()) << text(p) << " / " << text(q);
  }
}

}  // namespace
}  // namespace qv::poly
