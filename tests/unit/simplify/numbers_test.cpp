/*
 * Unit tests for the number helpers: whole-number detection, saturating arithmetic, the
 * sign-following gcd, fraction building, real and complex powers, point angles, and the sum,
 * product and power tables that combine two number nodes. Plain TEST cases call pure functions
 * directly. TEST_F cases use the simplifier fixture because make_fraction, power_real and the
 * number tables read the "numeric" setting, which each test sets with numeric() before its calls.
 * A table returns an empty Expr when no row applies, so Expr() in an expected column means the
 * pair is declined.
 */
#include "simplify/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "support/faults.h"
#include "tree_text.h"

namespace qv {
namespace {

using test::fault_number;
using namespace testing_support;

// NaN and infinity feed the rows that must fault and the one that checked must pass through
// unchanged.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using namespace short_constructors;

using NumbersTest = testing_support::SimplifierTest;

// Each constant is compared bit for bit, so any change that alters even its last bit fails here.
TEST(NumberConstants, HoldTheirBitPatterns) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kSaturation), 0x7F0D2A1BE4048F8Full);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kInfinityLimit), 0x7E37E43C8800759Aull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kWholeTolerance), 0x3E45798EE2308C39ull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(kE), 0x4005BF0A8B145769ull);
}

TEST(ToWhole, DecidesFromTheFormattedTextThenTheRelativeTolerance) {
  struct Row {
    double x;
    std::optional<std::int32_t> whole;
  };
  // NaN, infinity and 3e9 give no whole value, the last because it does not fit the std::int32_t
  // result. The comments beside the rows name which step decides each one.
  const std::vector<Row> rows = {
      {12.0000001, 12},  // "%g" writes 12
      {-3, -3},
      {0, 0},
      {0.9999999, 1},  // "%g" writes 1
      {12.5, std::nullopt},
      {1e-7, std::nullopt},  // exponent form
      {32700.5, std::nullopt},
      {3e9, std::nullopt},
      {40000.0001, 40000},          // relative tolerance
      {-40000.0001, std::nullopt},  // floor moves it down a whole unit
      {-39999.9999, -39999},        // truncation toward zero, not the nearest whole number
      {1999999999.0, 1999999999},
      {kNaN, std::nullopt},
      {kInf, std::nullopt},
  };
  for (const Row& row : rows) {
    // The failing x is printed, because optional comparisons alone do not show which row broke.
    EXPECT_EQ(to_whole(row.x), row.whole) << "x = " << row.x;
  }
}

TEST(ToWhole, OddAndEven) {
  struct Row {
    double x;
    bool odd;
    bool even;
  };
  // is_odd and is_even are both false for a value with no whole form, such as 2.5 or 3e9, and
  // 40001.00001 counts as the odd whole 40001.
  const std::vector<Row> rows = {
      {3, true, false},    {-3, true, false},   {-4, false, true},          {0, false, true},
      {2.5, false, false}, {3e9, false, false}, {40001.00001, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(is_odd(row.x), row.odd) << "x = " << row.x;
    EXPECT_EQ(is_even(row.x), row.even) << "x = " << row.x;
  }
}

TEST(Saturation, ProductsAndQuotientsSaturateWithTheirSign) {
  // An overflow clamps to kSaturation with the sign of the exact result: -1e300 * 1e10 gives
  // -kSaturation, and two negative operands give +kSaturation. A zero divisor returns std::nullopt
  // rather than a value, even for 0 / 0.
  EXPECT_EQ(mul_saturating(1e300, 1e10), kSaturation);
  EXPECT_EQ(mul_saturating(-1e300, 1e10), -kSaturation);
  EXPECT_EQ(mul_saturating(-1e300, -1e10), kSaturation);
  EXPECT_EQ(mul_saturating(2, 3), 6);
  EXPECT_EQ(div_saturating(1e300, 1e-10), kSaturation);
  EXPECT_EQ(div_saturating(-1e300, 1e-10), -kSaturation);
  EXPECT_EQ(div_saturating(-1e300, -1e-10), kSaturation);
  EXPECT_EQ(div_saturating(6, 3), 2);
  EXPECT_EQ(div_saturating(1, 0), std::nullopt);
  EXPECT_EQ(div_saturating(0, 0), std::nullopt);
}

// 2^-2000 came out as 1e-304 instead of 0: the reciprocal of a saturated value.
TEST(Saturation, QuotientBySaturatedDenominatorIsZero) {
  // make_fraction(1, kSaturation) in MakeFractionWithNumericOff relies on this same exact 0.
  EXPECT_EQ(div_saturating(1, kSaturation), 0.0);
  EXPECT_EQ(div_saturating(-7, -kSaturation), 0.0);
}

TEST(Saturation, NotANumberIsAFloatingFault) {
  // checked faults on NaN but returns infinity unchanged. inf * 0, inf / inf and
  // power_magnitude(inf, 0) all raise the same 1030, while power_magnitude(7, 0) is simply 1.
  EXPECT_EQ(fault_number([] { checked(kNaN); }), 1030);
  EXPECT_EQ(checked(kInf), kInf);
  EXPECT_EQ(fault_number([] { mul_saturating(kInf, 0); }), 1030);
  EXPECT_EQ(fault_number([] { div_saturating(kInf, kInf); }), 1030);
  EXPECT_EQ(fault_number([] { power_magnitude(0, 2); }), 1030);  // ln 0
  EXPECT_EQ(fault_number([] { power_magnitude(kInf, 0); }), 1030);
}

TEST(Gcd, SignFollowsTheDenominator) {
  struct Row {
    double a, b, g;
  };
  // The result takes the sign of the second argument: (6, -4) gives -2 and (-6, 4) gives 2.
  // Non-whole inputs work too: gcd(7, 0.5) is 0.5, since 7 is fourteen halves.
  const std::vector<Row> rows = {
      {6, 4, 2},     {6, -4, -2}, {-6, 4, 2},
      {-6, -4, -2},  {7, 3, 1},   {3e10, 4e10, 1e10},  // beyond 32-bit integers: the real algorithm
      {7, 0.5, 0.5},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(gcd_signed(row.a, row.b), row.g) << row.a << ", " << row.b;
  }
}

TEST_F(NumbersTest, MakeFractionWithNumericOff) {
  numeric("off");
  struct Row {
    double n, d;
    Expr expected;
  };
  // The parts are reduced by their gcd and the sign moves to the numerator: -6 / -4 becomes 3/2
  // and 2 / -4 becomes -1/2. A denominator of 1 or -1 gives a plain number, 0/0 gives the symbol
  // undefined and n/0 gives discont. Parts that are not whole give the floating quotient.
  const std::vector<Row> rows = {
      {2, 4, F(1, 2)},        {6, 3, I(2)},
      {-2, 4, F(-1, 2)},      {2, -4, F(-1, 2)},
      {-6, -4, F(3, 2)},      {0, 5, I(0)},
      {0, 0, V("undefined")}, {5, 0, V("discont")},
      {7, 1, I(7)},           {7, -1, I(-7)},
      {3e10, 4e10, F(3, 4)},  {1e16, 3, I(1e16 / 3)},  // numerator at the exact limit
      {2.5, 5, I(0.5)},                                // parts not whole
      {1, kSaturation, I(0)},                          // 2^-2000
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(same_tree(make_fraction(ws, row.n, row.d), row.expected))
        << row.n << " / " << row.d;
  }
}

TEST_F(NumbersTest, MakeFractionIsFloatingUnlessNumericIsOff) {
  // Any state other than "off", whether "on", numeric(nullptr) or "maybe", gives the floating
  // quotient, while a zero denominator still gives the same symbols.
  for (const char* state : {"on", static_cast<const char*>(nullptr), "maybe"}) {
    numeric(state);
    EXPECT_TRUE(same_tree(make_fraction(ws, 1, 3), I(1.0 / 3)));
    EXPECT_TRUE(same_tree(make_fraction(ws, 2, 4), I(0.5)));
    EXPECT_TRUE(same_tree(make_fraction(ws, 0, 0), V("undefined")));
    EXPECT_TRUE(same_tree(make_fraction(ws, 4, 0), V("discont")));
  }
}

TEST_F(NumbersTest, PowerRealRows) {
  struct Row {
    const char* numeric;
    double x, y;
    std::optional<double> result;
  };
  // With numeric on, the general case is exp(ln x * y), and a negative base takes only odd roots:
  // (-8)^(1/3) gives minus the cube root of 8, while (-2)^0.5 has no result. Saturation holds in
  // both states: 2^2000 is kSaturation and 2^-2000 is 0.
  const std::vector<Row> rows = {
      {"off", 0, 5, 0.0},
      {"off", 1, 0.3, 1.0},
      {"off", 7, 1, 7.0},
      {"off", 1e200, 2, kInf},  // plain product
      {"off", -3, 2, 9.0},
      {"off", -1, 4, 1.0},
      {"off", -1, 3, -1.0},
      {"off", -1, 1.0 / 3, -1.0},  // odd root of -1
      {"off", -1, 0.5, std::nullopt},
      {"off", 2, 2000, kSaturation},
      {"off", 2, -2000, 0.0},
      {"off", 2, 10, 1024.0},
      {"off", -2, 3, -8.0},
      {"off", 10, 15, 1e15},
      {"off", 2, 0.5, std::nullopt},
      {"off", 4, 0.5, std::exp(std::log(4.0) * 0.5)},  // whole, but not rounded
      {"off", -8, 1.0 / 3, std::nullopt},
      {"off", 5, 0, std::nullopt},
      {"off", 3, -1, std::nullopt},
      {"on", 5, 0, 1.0},
      {"on", 2, 0.5, std::exp(std::log(2.0) * 0.5)},
      {"on", -8, 1.0 / 3, -std::exp(std::log(8.0) * (1.0 / 3))},  // odd root
      {"on", -2, 0.5, std::nullopt},
      {"on", 2, -1, std::exp(std::log(2.0) * -1)},
  };
  for (const Row& row : rows) {
    // numeric is set for every row because the rows mix both states.
    numeric(row.numeric);
    EXPECT_EQ(power_real(ws, row.x, row.y), row.result)
        << row.x << " ^ " << row.y << " numeric " << row.numeric;
  }
}

TEST(PowerMagnitude, RoundsWholePowersAndSaturates) {
  // A whole power of a whole base is rounded to the nearest whole, so 2^50 comes out exactly as
  // 1125899906842624. The magnitude of the base is used, so (-3)^3 gives 27. A 12.0000001 base
  // counts as 12, and 10^400 and 10^-400 saturate to kSaturation and 0.
  EXPECT_EQ(power_magnitude(3, 20), 3486784401.0);
  // Large whole powers were off by a few units (2^50 gave 1125899906842625).
  EXPECT_EQ(power_magnitude(2, 50), 1125899906842624.0);
  EXPECT_EQ(power_magnitude(10, 15), 1e15);
  EXPECT_EQ(power_magnitude(3, 33), 5559060566555523.0);
  EXPECT_EQ(power_magnitude(12.0000001, 2), 144.0);  // whole by the "%g" test
  EXPECT_EQ(power_magnitude(-3, 3), 27.0);
  EXPECT_EQ(power_magnitude(10, 400), kSaturation);
  EXPECT_EQ(power_magnitude(10, -400), 0.0);
  EXPECT_EQ(power_magnitude(7, 0), 1.0);
}

TEST(PointAngle, QuadrantsAndAxes) {
  struct Row {
    double x, y;
    std::optional<double> angle;
  };
  // The negative x axis gives +pi, and the lower-left quadrant is atan(y/x) - pi, so (-1, -1)
  // gives atan(1) - pi, which is -3pi/4. The origin has no angle.
  const std::vector<Row> rows = {
      {0, 0, std::nullopt},
      {-1, 0, kPi},
      {0, -3, -kPi / 2},
      {0, 2, kPi / 2},
      {1, 1, std::atan(1.0)},
      {-1, 1, std::atan(-1.0) + kPi},
      {-1, -1, std::atan(1.0) - kPi},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(point_angle(row.x, row.y), row.angle) << row.x << ", " << row.y;
  }
}

// Two operands and the expected table result, where an empty Expr means the table declines the
// pair.
struct TableRow {
  Expr a, b, expected;
};

TEST_F(NumbersTest, NumberSumRows) {
  numeric("off");
  // number_sum combines any two numeric kinds in either order. A sum whose imaginary part cancels
  // stays complex: (1 + 2i) + (3 - 2i) gives 4 + 0i.
  const std::vector<TableRow> rows = {
      {I(2), I(3), I(5)},
      {F(1, 2), F(1, 3), F(5, 6)},
      {I(1), F(1, 2), F(3, 2)},
      {F(1, 2), I(1), F(3, 2)},
      {C(1, 2), C(3, -2), C(4, 0)},  // stays complex until the next pass
      {I(1), C(2, 3), C(3, 3)},
      {C(2, 3), I(1), C(3, 3)},
      {F(1, 2), C(1, 1), C(1.5, 1)},
      {C(1, 1), F(1, 2), C(1.5, 1)},
      {I(1), V("x"), Expr()},
  };
  for (const TableRow& row : rows) {
    EXPECT_TRUE(same_tree(number_sum(ws, row.a, row.b), row.expected))
        << tree_text(row.a) << " + " << tree_text(row.b);
  }
  // inf + -inf raises 1030, the same fault checked raises for NaN.
  EXPECT_EQ(fault_number([&] { number_sum(ws, I(kInf), I(-kInf)); }), 1030);
}

TEST_F(NumbersTest, NumberProductRows) {
  numeric("off");
  // Complex products follow (a+bi)(c+di) = (ac - bd) + (ad + bc)i, so (1 + 2i)(3 + 4i) gives -5 +
  // 10i. Real products clamp to ±kSaturation just as mul_saturating does.
  const std::vector<TableRow> rows = {
      {I(2), I(3), I(6)},
      {I(1e300), I(1e10), I(kSaturation)},
      {I(-1e300), I(1e10), I(-kSaturation)},
      {F(1, 2), F(2, 3), F(1, 3)},
      {I(2), F(1, 4), F(1, 2)},
      {F(1, 4), I(2), F(1, 2)},
      {C(1, 2), C(3, 4), C(-5, 10)},
      {I(2), C(1, -1), C(2, -2)},
      {C(1, -1), I(2), C(2, -2)},
      {F(1, 2), C(2, 4), C(1, 2)},
      {C(2, 4), F(1, 2), Expr()},  // no row: the canonical order puts the fract first
      {V("x"), I(2), Expr()},
  };
  for (const TableRow& row : rows) {
    EXPECT_TRUE(same_tree(number_product(ws, row.a, row.b), row.expected))
        << tree_text(row.a) << " * " << tree_text(row.b);
  }
}

TEST_F(NumbersTest, NumberPowerExactRows) {
  numeric("off");
  // The roots are computed as exp(ln x * y), the same form number_power produces, so same_tree can
  // compare the floats exactly.
  const double root9 = std::exp(std::log(9.0) * 0.5);
  const double root4 = std::exp(std::log(4.0) * 0.5);
  // a whole result of a fractional power is kept as computed, not rounded
  const double cube_root_8_squared = std::exp(std::log(8.0) * (2.0 / 3.0));
  // A negative base to 0.5 becomes i times the root of the magnitude: (-4)^0.5 gives i * exp(ln 4
  // * 0.5). With numeric off, exponent 0.3, (-8)^(1/2), 2^0.5 and any complex operand are all
  // declined. 2^-2000 becomes a fraction over kSaturation.
  const std::vector<TableRow> rows = {
      {I(2), I(10), I(1024)},
      {I(2), I(-2), F(1, 4)},
      {I(-2), I(-3), F(1, -8)},  // built directly; the next pass normalises it
      {I(2), I(2000), I(kSaturation)},
      {I(2), I(-2000), F(1, kSaturation)},
      {I(-4), I(0.5), make_mult(C(0, 1), I(root4))},
      {F(2, 3), I(2), F(4, 9)},
      {F(-2, 3), I(3), F(-8, 27)},
      {F(2, 3), I(-2), F(9, 4)},
      {I(9), F(1, 2), I(root9)},
      {I(-1), F(1, 3), make_mult(I(-1), I(1))},  // the next pass gives -1
      {I(-8), F(2, 3), I(cube_root_8_squared)},
      {I(-8), F(1, 2), Expr()},  // stays a power
      {I(2), I(0.5), Expr()},
      {I(-2), I(0.3), Expr()},  // the polar form needs numeric on
      {C(0, 1), I(2), Expr()},
      {I(2), C(1, 1), Expr()},
      {V("x"), I(2), Expr()},
  };
  for (const TableRow& row : rows) {
    EXPECT_TRUE(same_tree(number_power(ws, row.a, row.b), row.expected))
        << tree_text(row.a) << " ^ " << tree_text(row.b);
  }
}

TEST_F(NumbersTest, NumberPowerNumericRows) {
  numeric("on");
  struct Row {
    Expr a, b;
    double re, im;
  };
  // r is 8^0.3, computed as exp(ln 8 * 0.3). (-8)^0.3 is r at angle 0.3 pi, which is the base's
  // angle pi times the exponent.
  const double r = std::exp(std::log(8.0) * 0.3);
  const std::vector<Row> rows = {
      {I(-8), I(0.3), r * std::cos(0.3 * kPi), r * std::sin(0.3 * kPi)},
      {C(0, 1), I(2), -1, 0},
      {C(1, 1), I(2), 0, 2},
      {I(2), C(1, 1), 2 * std::cos(std::log(2.0)), 2 * std::sin(std::log(2.0))},
  };
  for (const Row& row : rows) {
    Expr got = number_power(ws, row.a, row.b);
    ASSERT_TRUE(got.is(ExprKind::complex)) << tree_text(got);
    // The comparison uses a 1e-12 tolerance because the polar path goes through cos and sin,
    // unlike the exact rows above.
    EXPECT_NEAR(got.re(), row.re, 1e-12) << tree_text(row.a) << " ^ " << tree_text(row.b);
    EXPECT_NEAR(got.im(), row.im, 1e-12) << tree_text(row.a) << " ^ " << tree_text(row.b);
  }
  // e^(ln A * B) for the remaining complex exponents: ln(-2) is ln 2 + i pi, times i
  const Expr ln_minus_2 = make_plus(I(std::log(2.0)), make_mult(C(0, 1), V("pi")));
  // A negative real base with a complex exponent stays symbolic as kE raised to i times ln(-2),
  // where ln(-2) keeps pi as a symbol.
  EXPECT_TRUE(same_tree(number_power(ws, I(-2), C(0, 1)),
                        make_power(I(kE), make_mult(C(0, 1), ln_minus_2))));
  // (1 + i)^i = e^(i ln(1 + i)) = e^(-pi/4) (cos(ln(2)/2) + i sin(ln(2)/2))
  Expr one_plus_i_to_i = number_power(ws, C(1, 1), C(0, 1));
  ASSERT_TRUE(one_plus_i_to_i.is(ExprKind::complex)) << tree_text(one_plus_i_to_i);
  EXPECT_NEAR(one_plus_i_to_i.re(), std::exp(-kPi / 4) * std::cos(std::log(2.0) / 2), 1e-12);
  EXPECT_NEAR(one_plus_i_to_i.im(), std::exp(-kPi / 4) * std::sin(std::log(2.0) / 2), 1e-12);
  // (0 + 0i)^n has no angle
  EXPECT_TRUE(same_tree(number_power(ws, C(0, 0), I(2)), Expr()));
}

TEST(RealValue, IntAndFract) {
  // real_value reads a fraction as its quotient, so F(1, 4) gives 0.25.
  EXPECT_EQ(real_value(I(2.5)), 2.5);
  EXPECT_EQ(real_value(F(1, 4)), 0.25);
}

}  // namespace
}  // namespace qv
