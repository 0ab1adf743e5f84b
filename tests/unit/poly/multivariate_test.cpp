/*
 * Tests multivariate polynomial routines with rational coefficients, built on FLINT's `fmpq_mpoly`
 * in a four-variable `PolyRing`. The helpers `mpoly`, `text` and `factors_text` turn polynomials
 * to and from readable text. The coefficient test shows that x is the main variable for division,
 * resultants and coefficient extraction. Cases check factorisation into a rational content times
 * factors with multiplicities, random products multiplied back, gcd normalisation, division,
 * resultants, coefficients and reducing a fraction to lowest terms.
 */
#include "poly/multivariate.h"

#include <gtest/gtest.h>

#include <random>

#include "poly_text.h"

namespace qv::poly {
namespace {

using testing_text::factors_text;
using testing_text::mpoly;
using testing_text::text;

class Multivariate : public ::testing::Test {
 protected:
  // Every polynomial in a test is parsed into this one four-variable ring, so operations between
  // them share its context.
  PolyRing ring{4};
  MPoly p(const char* s) { return mpoly(ring, s); }
};

TEST_F(Multivariate, KnownFactorisations) {
  struct Row {
    const char* input;
    const char* factors;
  };
  // `factors_text` prints the content first, carrying the sign and any rational part (-1, 1/4),
  // then each factor in brackets with a power for repeated ones. x^4 + a^4 stays whole because it
  // has no factors over the rationals.
  const Row rows[] = {
      {"x^2 - a^2", "1 (x+a) (x-a)"},
      {"a*x^2 - a", "1 (a) (x+1) (x-1)"},
      {"x^3*a - x*a^3", "1 (a) (x) (x+a) (x-a)"},
      {"a^2 - x^2", "-1 (x+a) (x-a)"},
      {"x^2/4 - b^2", "1/4 (x+2*b) (x-2*b)"},
      {"(x + a + 1)^2*(x*b - c)", "1 (x*b-c) (x+a+1)^2"},
      {"x^4 + a^4", "1 (x^4+a^4)"},
  };
  for (const Row& row : rows) {
    std::optional<MFactorisation> f = factor_multivariate(p(row.input));
    ASSERT_TRUE(f) << row.input;
    EXPECT_EQ(factors_text(*f, true), row.factors) << row.input;
  }
}

TEST_F(Multivariate, FactorsMultiplyBackOnRandomProducts) {
  // A fixed seed makes the 60 random trials the same on every run.
  std::mt19937 rng(31337);
  std::uniform_int_distribution<int> coefficient(-4, 4);
  std::uniform_int_distribution<int> exponent(0, 2);
  // Each term is a coefficient from -4 to 4 times the first three generators, each raised to 0, 1
  // or 2.
  auto random_poly = [&](int terms) {
    MPoly q(ring);
    for (int t = 0; t < terms; ++t) {
      MPoly term(ring);
      fmpq_mpoly_set_si(term.get(), coefficient(rng), ring.get());
      for (slong v = 0; v < 3; ++v) {
        MPoly g(ring);
        fmpq_mpoly_gen(g.get(), v, ring.get());
        fmpq_mpoly_pow_ui(g.get(), g.get(), static_cast<ulong>(exponent(rng)), ring.get());
        fmpq_mpoly_mul(term.get(), term.get(), g.get(), ring.get());
      }
      fmpq_mpoly_add(q.get(), q.get(), term.get(), ring.get());
    }
    return q;
  };
  for (int trial = 0; trial < 60; ++trial) {
    MPoly input = random_poly(2 + trial % 3);
    MPoly other = random_poly(2);
    // Multiplying by `other` twice builds in a repeated factor, so multiplicities above 1 are
    // tested.
    fmpq_mpoly_mul(input.get(), input.get(), other.get(), ring.get());
    fmpq_mpoly_mul(input.get(), input.get(), other.get(), ring.get());
    // Zero coefficients or cancelling terms can give the zero polynomial, which is skipped rather
    // than factored.
    if (input.is_zero()) continue;
    std::optional<MFactorisation> f = factor_multivariate(input);
    ASSERT_TRUE(f) << text(input);
    MPoly back(ring);
    // Rebuild the content times each base raised to its multiplicity; the result must equal the
    // input exactly, sign and rational part included.
    fmpq_mpoly_set_fmpq(back.get(), f->content.get(), ring.get());
    for (const MFactor& factor : f->factors) {
      MPoly power(ring);
      fmpq_mpoly_pow_ui(power.get(), factor.base.get(), static_cast<ulong>(factor.multiplicity),
                        ring.get());
      fmpq_mpoly_mul(back.get(), back.get(), power.get(), ring.get());
    }
    EXPECT_TRUE(fmpq_mpoly_equal(back.get(), input.get(), ring.get())) << text(input);
  }
}

TEST_F(Multivariate, CommonDivisors) {
  struct Row {
    const char* a;
    const char* b;
    const char* gcd;
  };
  // gcd(0, 0) is 0, and gcd(-2x, 0) is 2x, because the leading coefficient is made positive.
  const Row rows[] = {
      // Integer coefficients keep the gcd of the contents, leading coefficient positive.
      {"2*x^2 - 2", "4*x - 4", "2*x-2"},
      {"-6*x^2 + 6*a^2", "9*x + 9*a", "3*x+3*a"},
      {"x^2 - a^2", "x*b - a*b", "x-a"},
      {"-2*x", "0", "2*x"},
      {"0", "0", "0"},
      // Otherwise monic.
      {"x^2/2 - 1/2", "x - 1", "x-1"},
      {"x^2 - 1/4", "2*x - 1", "x-1/2"},
  };
  for (const Row& row : rows) {
    std::optional<MPoly> g = common_divisor(p(row.a), p(row.b));
    ASSERT_TRUE(g) << row.a << ", " << row.b;
    EXPECT_EQ(text(*g), row.gcd) << row.a << ", " << row.b;
  }
}

TEST_F(Multivariate, DivisionInTheMainVariable) {
  struct Row {
    const char* p;
    const char* q;
    const char* quotient;
    const char* remainder;
  };
  // The quotient may have rational coefficients. When the divisor has higher degree, the quotient
  // is 0 and the dividend is the remainder. Dividing by the constant 3 scales every coefficient.
  const Row rows[] = {
      {"x^3 - 1", "x - 1", "x^2+x+1", "0"},
      {"x^2 + a*x + b", "2*x + a", "1/2*x+1/4*a", "-1/4*a^2+b"},
      {"a*x^2", "x^3", "0", "x^2*a"},
      {"x^2 + 1", "3", "1/3*x^2+1/3", "0"},
  };
  for (const Row& row : rows) {
    std::optional<MDivision> d = divide_in_main_variable(p(row.p), p(row.q));
    ASSERT_TRUE(d) << row.p << " / " << row.q;
    EXPECT_EQ(text(d->quotient), row.quotient) << row.p << " / " << row.q;
    EXPECT_EQ(text(d->remainder), row.remainder) << row.p << " / " << row.q;
  }
  // A leading coefficient in the other variables is not a unit of their ring.
  EXPECT_FALSE(divide_in_main_variable(p("x^2"), p("a*x + 1")));
  // A zero divisor also gives `std::nullopt`.
  EXPECT_FALSE(divide_in_main_variable(p("x^2"), p("0")));
}

TEST_F(Multivariate, Resultants) {
  struct Row {
    const char* a;
    const char* b;
    const char* resultant;
  };
  // Tracing the third row: 2x has the root 0 and leading coefficient 2, and x/2 + 1 has degree 1,
  // so the resultant is 2^1 times (0/2 + 1), which is 2.
  const Row rows[] = {
      // Zero exactly when there is a common root; otherwise lc(a)^deg b times the product of
      // b at the roots of a: for x^2 + 1 and x^2 - 2x + 5, (4 - 2i)(4 + 2i) = 20.
      {"x^2 - 1", "x - 1", "0"},
      {"x^2 + 1", "x^2 - 2*x + 5", "20"},
      {"2*x", "x/2 + 1", "2"},
      // The discriminant condition of a quadratic, up to sign: res(f, f') = -a (b^2 - 4 a c).
      {"a*x^2 + b*x + c", "2*a*x + b", "4*a^2*c-a*b^2"},
  };
  for (const Row& row : rows) {
    std::optional<MPoly> r = resultant_in_main_variable(p(row.a), p(row.b));
    ASSERT_TRUE(r) << row.a << ", " << row.b;
    EXPECT_EQ(text(*r), row.resultant) << row.a << ", " << row.b;
  }
}

TEST_F(Multivariate, CoefficientsOfTheMainVariable) {
  MPoly q = p("3*x^2*a + x^2 - x*b + 5");
  // The x^2 coefficient collects 3*a and 1 into 3*a+1, and a power that does not appear, like 7,
  // gives 0.
  EXPECT_EQ(text(coefficient_of_main_power(q, 2)), "3*a+1");
  EXPECT_EQ(text(coefficient_of_main_power(q, 1)), "-b");
  EXPECT_EQ(text(coefficient_of_main_power(q, 0)), "5");
  EXPECT_EQ(text(coefficient_of_main_power(q, 7)), "0");
}

TEST_F(Multivariate, FractionsInLowestTerms) {
  struct Row {
    const char* n;
    const char* d;
    const char* reduced_n;
    const char* reduced_d;
  };
  // Common factors are cancelled and fractional coefficients cleared: (x/2 + 1)/(x + 1) becomes
  // (x+2)/(2*x+2). The sign moves to the numerator, so 6x over -4x^2 gives -3 over 2*x, and 0 over
  // anything becomes 0 over 1.
  const Row rows[] = {
      {"x^2 - 1", "x - 1", "x+1", "1"},         {"x/2 + 1", "x + 1", "x+2", "2*x+2"},
      {"x^2 - a^2", "-2*x - 2*a", "-x+a", "2"}, {"0", "x + a", "0", "1"},
      {"6*x", "-4*x^2", "-3", "2*x"},
  };
  for (const Row& row : rows) {
    MPoly n = p(row.n);
    MPoly d = p(row.d);
    // `reduce_fraction` rewrites n and d in place and returns whether it succeeded.
    ASSERT_TRUE(reduce_fraction(n, d));
    EXPECT_EQ(text(n), row.reduced_n) << row.n << " / " << row.d;
    EXPECT_EQ(text(d), row.reduced_d) << row.n << " / " << row.d;
  }
}

}  // namespace
}  // namespace qv::poly
