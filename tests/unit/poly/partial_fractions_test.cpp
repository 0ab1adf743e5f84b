/*
 * Tests partial_fractions against written decompositions and by recombining random quotients.
 * fractions_text writes the polynomial part followed by each term as (numerator)/(base)^power,
 * which is the form the expected rows use.
 */
#include "poly/partial_fractions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "poly_text.h"

namespace qv::poly {
namespace {

using testing_text::rat_poly;
using testing_text::text;

std::string fractions_text(const PartialFractions& p) {
  std::string s = text(p.polynomial);
  for (const FractionTerm& t : p.fractions) {
    s += " + (" + text(t.numerator) + ")/(" + text(t.base) + ")^" + std::to_string(t.power);
  }
  return s;
}

TEST(PartialFractions, KnownDecompositions) {
  struct Row {
    const char* n;
    const char* d;
    const char* expected;
  };
  // A constant denominator leaves only the polynomial part, as the last row shows: (x^2 + 1)/3 has
  // no fraction terms.
  const Row rows[] = {
      {"1", "x^2 - 1", "0 + (1/2)/(x-1)^1 + (-1/2)/(x+1)^1"},
      {"x^3", "x^2 - 1", "x + (1/2)/(x-1)^1 + (1/2)/(x+1)^1"},
      {"1", "(x - 1)^2*(x^2 + 1)", "0 + (-1/2)/(x-1)^1 + (1/2)/(x-1)^2 + (1/2*x)/(x^2+1)^1"},
      {"x", "(2*x + 1)^3", "0 + (1/2)/(2*x+1)^2 + (-1/2)/(2*x+1)^3"},
      {"x^2 + 1", "3", "1/3*x^2+1/3"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fractions_text(partial_fractions(rat_poly(row.n), rat_poly(row.d))), row.expected)
        << row.n << " / " << row.d;
  }
}

RatPoly random_poly(std::mt19937& rng, slong degree) {
  std::uniform_int_distribution<int> coefficient(-6, 6);
  RatPoly p;
  for (slong i = 0; i <= degree; ++i) fmpq_poly_set_coeff_si(p.get(), i, coefficient(rng));
  return p;
}

// polynomial + sum of numerator / base^power = n / d, checked as
// polynomial * d + sum of numerator * (d / base^power) = n, and every fraction is proper.
TEST(PartialFractions, RecombineToTheInputOnRandomQuotients) {
  std::mt19937 rng(4242);
  for (int trial = 0; trial < 150; ++trial) {
    RatPoly d;
    // The denominator starts as a constant from 1 to 3, so its leading coefficient is not always
    // 1.
    fmpq_poly_set_si(d.get(), 1 + trial % 3);
    for (int k = 0; k < 3; ++k) {
      RatPoly f = random_poly(rng, 1 + (trial + k) % 3);
      // A zero or constant factor would add no pole, so it is skipped.
      if (f.degree() < 1) continue;
      // Raising the factor to a power from 1 to 3 makes repeated bases, which give terms of
      // several powers.
      fmpq_poly_pow(f.get(), f.get(), 1 + (trial + 2 * k) % 3);
      fmpq_poly_mul(d.get(), d.get(), f.get());
    }
    // Numerator degrees from 0 to 11 exceed the denominator degree in some trials, so a polynomial
    // part appears.
    RatPoly n = random_poly(rng, trial % 12);
    PartialFractions p = partial_fractions(n, d);
    RatPoly back;
    fmpq_poly_mul(back.get(), p.polynomial.get(), d.get());
    for (const FractionTerm& t : p.fractions) {
      // Each fraction must be proper: its numerator has lower degree than its base.
      EXPECT_LT(t.numerator.degree(), t.base.degree());
      RatPoly power(t.base);
      fmpq_poly_pow(power.get(), power.get(), static_cast<ulong>(t.power));
      RatPoly cofactor;
      // base^power divides d exactly, so this quotient is the cofactor d / base^power of the
      // identity above.
      fmpq_poly_div(cofactor.get(), d.get(), power.get());
      fmpq_poly_mul(cofactor.get(), cofactor.get(), t.numerator.get());
      fmpq_poly_add(back.get(), back.get(), cofactor.get());
    }
    EXPECT_TRUE(fmpq_poly_equal(back.get(), n.get())) << text(n) << " / " << text(d);
  }
}

}  // namespace
}  // namespace qv::poly
