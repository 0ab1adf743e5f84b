#include "simplify/powers.h"

#include <gtest/gtest.h>

#include <vector>

#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "simplify/product_rules.h"
#include "simplify/reduce.h"
#include "simplify/sums.h"
#include "tree_text.h"

namespace qv {
namespace {

using namespace testing_support;

using namespace short_constructors;

class PowerRules : public testing_support::SimplifierTest {
 protected:
  void expect_raised(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      const Expr& p = row.input;
      EXPECT_TRUE(same_tree(raise_power(ws, p.left(), p.right()), row.expected)) << tree_text(p);
    }
  }
};

TEST_F(PowerRules, ZeroOneAndZeroSymbol) {
  expect_reduced({
      {pow(I(0), I(-2)), V("inf")},
      {pow(I(0), I(-1)), V("discont")},
      {pow(I(0), F(-4, 3)), V("inf")},
      {pow(I(0), I(3)), I(0)},
      {pow(I(0), F(1, 2)), I(0)},
      {pow(I(0), I(0)), I(1)},
      // 0 to an exponent of unknown sign, or to a negative fraction with odd numerator, stays
      {pow(I(0), V("x")), pow(I(0), V("x"))},
      {pow(I(0), F(-1, 2)), pow(I(0), F(-1, 2))},
      {pow(V("x"), I(0)), I(1)},
      {pow(I(1), V("x")), I(1)},
      {pow(V("x"), I(1)), V("x")},
      {pow(V("zero"), I(2)), V("zero")},
      {pow(V("zero"), I(-1)), V("inf")},
      {pow(V("zero"), V("x")), pow(V("zero"), V("x"))},
      {pow(V("x"), V("zero")), I(1)},
  });
}

TEST_F(PowerRules, UndefinedAndDiscontinuity) {
  expect_raised({
      {pow(V("x"), V("undefined")), V("undefined")},
      {pow(V("undefined"), V("discont")), V("undefined")},
      {pow(V("discont"), V("undefined")), V("undefined")},
      {pow(V("discont"), I(0)), V("discont")},
      {pow(I(0), V("discont")), V("discont")},
  });
}

TEST_F(PowerRules, InfiniteBasesAndExponents) {
  expect_reduced({
      {pow(I(2), V("inf")), V("inf")},
      {pow(I(0.5), V("inf")), I(0)},
      {pow(I(-2), V("inf")), V("undefined")},
      {pow(I(-1), V("inf")), V("undefined")},
      {pow(I(-0.5), V("inf")), I(0)},
      {pow(I(2), minus_inf()), I(0)},
      {pow(I(0.5), minus_inf()), V("discont")},
      {pow(I(-3), minus_inf()), V("undefined")},
      {pow(V("inf"), I(2)), V("inf")},
      {pow(V("inf"), I(-1)), I(0)},
      {pow(V("inf"), F(1, 2)), V("inf")},
      {pow(V("inf"), C(0, 1)), V("c_inf")},
      {pow(C(1, 1), V("inf")), V("c_inf")},
      {pow(V("inf"), V("x")), pow(V("inf"), V("x"))},
      {pow(V("x"), V("inf")), pow(V("x"), V("inf"))},
  });
}

TEST_F(PowerRules, ExponentialOfLogarithm) {
  Expr ln_y = fn("ln", V("y"));
  expect_reduced({
      {pow(V("e"), ln_y), V("y")},
      {pow(V("e"), mult(I(3), ln_y)), pow(V("y"), I(3))},
      {pow(V("e"), mult(F(1, 2), ln_y)), pow(V("y"), F(1, 2))},
      {pow(V("e"), mult(V("a"), ln_y)), pow(V("y"), V("a"))},
      {pow(V("e"), V("y")), pow(V("e"), V("y"))},
      // only e: 2^ln(y) stays
      {pow(I(2), ln_y), pow(I(2), ln_y)},
  });
}

TEST_F(PowerRules, NumbersGoThroughTheNumberTable) {
  expect_reduced({
      {pow(I(2), I(10)), I(1024)},
      {pow(I(2), I(-2)), F(1, 4)},
      {pow(F(2, 3), I(2)), F(4, 9)},
      {pow(I(4), F(1, 2)), I(2)},
      {pow(I(2), I(2000)), V("inf")},
      // no exact value with numeric off: the power stays
      {pow(I(2), F(1, 2)), pow(I(2), F(1, 2))},
      {pow(I(-8), I(0.5)), mult(C(0, 1), pow(I(8), I(0.5)))},
  });
}

TEST_F(PowerRules, PowersOfProducts) {
  Expr ab = mult(V("a"), V("b"));
  expect_reduced({
      {pow(ab, I(2)), mult(pow(V("a"), I(2)), pow(V("b"), I(2)))},
      {pow(ab, I(-1)), mult(pow(V("a"), I(-1)), pow(V("b"), I(-1)))},
      {pow(mult(I(3), V("x")), I(2)), mult(I(9), pow(V("x"), I(2)))},
      // a non-whole exponent is distributed only over a known positive last factor
      {pow(ab, I(0.5)), pow(ab, I(0.5))},
      {pow(ab, V("n")), pow(ab, V("n"))},
  });
  assume(make_opl(V("b"), ">", I(0)), 1);
  expect_reduced({
      {pow(ab, I(0.5)), mult(pow(V("a"), I(0.5)), pow(V("b"), I(0.5)))},
      {pow(ab, V("n")), mult(pow(V("a"), V("n")), pow(V("b"), V("n")))},
  });
}

TEST_F(PowerRules, PowersOfPowers) {
  Expr x = V("x");
  expect_reduced({
      {pow(pow(x, I(2)), I(0.5)), mult(x, fn("sign", x))},
      {pow(pow(x, I(2)), I(3)), pow(x, I(6))},
      {pow(pow(x, V("a")), V("b")), pow(x, mult(V("a"), V("b")))},
      // the new power is not simplified again in the same pass
      {pow(pow(x, I(0.5)), I(2)), pow(x, I(1))},
      {pow(pow(x, I(-1)), I(-1)), pow(x, I(1))},
  });
  // a second reduce finishes it
  EXPECT_TRUE(same_tree(reduce(ws, reduce(ws, pow(pow(x, I(0.5)), I(2)))), x));
}

TEST_F(PowerRules, ExpandexpSplitsSumExponents) {
  Expr x = V("x");
  Expr sum = plus(V("a"), V("b"));
  Expr difference = make_minus(V("a"), V("b"));
  expect_raised({{pow(x, sum), pow(x, sum)}, {pow(x, difference), pow(x, difference)}});
  ws.store.set_system_value("expandexp", V("on"));
  expect_raised({
      {pow(x, sum), mult(pow(x, V("a")), pow(x, V("b")))},
      {pow(x, difference), make_divide(pow(x, V("a")), pow(x, V("b")))},
      // the split powers are built, not simplified: 2^(1 + b) keeps 2^1
      {pow(I(2), plus(I(1), V("b"))), mult(pow(I(2), I(1)), pow(I(2), V("b")))},
  });
  // a power of a power is multiplied out first, and its exponent is not split
  Expr exponent = multiply_factors(ws, V("y"), sum);
  EXPECT_TRUE(same_tree(raise_power(ws, pow(x, V("y")), sum), pow(x, exponent)));
  // only "on" switches it on
  ws.store.set_system_value("expandexp", V("yes"));
  expect_raised({{pow(x, sum), pow(x, sum)}});
}

TEST_F(PowerRules, EquationsSequencesAndLists) {
  Expr x = V("x");
  expect_reduced({
      // the powers of the sides are built, not simplified: 2^2 stays
      {pow(make_eq(V("a"), I(2)), I(2)), make_eq(pow(V("a"), I(2)), pow(I(2), I(2)))},
      {pow(I(2), make_eq(V("a"), I(3))), make_eq(pow(I(2), V("a")), pow(I(2), I(3)))},
  });
  expect_raised({
      {pow(make_comma(I(2), x), make_comma(I(3), I(1))), make_comma(I(8), x)},
      {pow(make_comma(I(2), x), I(2)), make_comma(I(4), pow(x, I(2)))},
      {pow(I(2), make_comma(x, I(3))), make_comma(pow(I(2), x), I(8))},
      {pow(make_blan(I(2)), make_blan(I(3))), make_blan(I(8))},
      {pow(make_blan(make_comma(I(2), x)), I(2)), make_blan(make_comma(I(4), pow(x, I(2))))},
      {pow(I(2), make_blan(I(3))), make_blan(I(8))},
      {pow(make_blan(V("undefined")), I(2)), make_blan(V("undefined"))},
  });
}

TEST_F(PowerRules, StoredValueComesFirst) {
  Expr x = V("x");
  ws.store.set_value(pow(x, I(2)), V("square"));
  ws.store.set_value(pow(I(0), I(-2)), V("mine"));
  ws.store.set_value(pow(V("e"), fn("ln", V("y"))), V("kept"));
  expect_reduced({
      {pow(x, I(2)), V("square")},
      {pow(I(0), I(-2)), V("mine")},
      {pow(V("e"), fn("ln", V("y"))), V("kept")},
      {pow(x, I(3)), pow(x, I(3))},
  });
}

// Where several rules could apply, the earlier one decides.
TEST_F(PowerRules, EarlierRuleWins) {
  expect_reduced({
      // x^0 before 0^(negative) and before infinity: 0^0 and inf^0 are 1
      {pow(V("inf"), I(0)), I(1)},
      {pow(V("zero"), I(0)), I(1)},
      // 1^x before 1^inf
      {pow(I(1), V("inf")), I(1)},
      {pow(I(1), minus_inf()), I(1)},
      // x^1 before (x^p)^b and before the distribution over a product
      {pow(pow(V("x"), I(2)), I(1)), pow(V("x"), I(2))},
      {pow(mult(V("a"), V("b")), I(1)), mult(V("a"), V("b"))},
      // e^ln(x) before the number table, even for a number inside ln
      {pow(V("e"), fn("ln", I(2))), I(2)},
  });
  // a zero base with a positive exponent is 0 before any inf rule
  assume(make_opl(V("p"), ">", I(0)), 1);
  expect_reduced({{pow(I(0), V("p")), I(0)}, {pow(V("inf"), V("p")), V("inf")}});
  assume(make_opl(V("q"), "<", I(0)), 1);
  expect_reduced({{pow(V("zero"), V("q")), V("inf")}, {pow(V("inf"), V("q")), I(0)}});
}

}  // namespace
}  // namespace qv
