/*
 * Tests reduce, reduce_pass and reduce_matches on small trees. The cases cover how differences,
 * signs and quotients become sums and products and return to display form. They also cover number
 * normalisation around kInfinityLimit and kSaturation, containers, constants, the stage stored
 * under #s, the random symbol, relations reduced with numeric switched on, and faults. Several
 * tests call reduce_pass with an explicit stage to see one pass alone, because a full reduce hides
 * the intermediate forms.
 */
#include "simplify/reduce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "runtime/faults.h"
#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "simplify/numbers.h"
#include "support/faults.h"
#include "tree_text.h"

namespace qv {
namespace {

using test::fault_number;

using namespace testing_support;

using namespace short_constructors;
// A short name for a unary minus node, used in the expected trees.
Expr neg(const Expr& a) { return make_sign(a); }

using ReduceTest = testing_support::SimplifierTest;

// The normalising and display passes, with the sum and product rules in between.
TEST_F(ReduceTest, DifferencesSignsAndQuotients) {
  // 0 - x becomes a unary minus, and nested differences re-associate to the left. undefined wins
  // over discont. A quotient becomes a product with a power of -1, and a number divisor becomes
  // the fraction 1/2 placed first.
  expect_reduced({
      {minus(I(3), V("x")), minus(I(3), V("x"))},
      {minus(I(0), V("x")), neg(V("x"))},
      {neg(neg(V("x"))), V("x")},
      {minus(I(5), I(7)), I(-2)},
      {minus(V("x"), I(0)), V("x")},
      {minus(V("x"), plus(V("y"), V("z"))), minus(minus(V("x"), V("y")), V("z"))},
      {minus(V("x"), minus(V("y"), V("z"))), plus(minus(V("x"), V("y")), V("z"))},
      {minus(V("x"), V("undefined")), V("undefined")},
      {minus(V("undefined"), V("discont")), V("undefined")},
      {minus(V("discont"), V("x")), V("discont")},
      {minus(V("x"), V("discont")), V("discont")},
      {make_divide(V("a"), V("b")), mult(V("a"), pow(V("b"), I(-1)))},
      {make_divide(V("a"), I(2)), mult(F(1, 2), V("a"))},  // numbers first
  });
}

TEST_F(ReduceTest, StoredDifferenceIsUsed) {
  // The key is the normal form of a - b, namely a + (-1) b, so the lookup matches only after the
  // difference has been rewritten that way.
  ws.store.set_value(plus(V("a"), mult(I(-1), V("b"))), V("c"));
  EXPECT_TRUE(same_tree(reduce(ws, minus(V("a"), V("b"))), V("c")));
}

TEST_F(ReduceTest, DisplayProductPullsTheSignInFront) {
  // Negative number factors become one unary minus in front of their magnitude. A complex counts
  // as negative when its real part is negative, or when it is zero with a negative imaginary part.
  // So 1 - 2i keeps its sign while -1 + 2i becomes -(1 - 2i).
  expect_reduced({
      {mult(I(-3), V("x")), neg(mult(I(3), V("x")))},
      {I(-3), I(-3)},
      {mult(V("x"), I(-1)), neg(V("x"))},
      {mult(I(-1), V("x")), neg(V("x"))},
      {mult(I(-2), I(-3)), I(6)},
      {mult(F(-1, 2), V("x")), neg(mult(F(1, 2), V("x")))},
      {mult(C(0, -2), V("x")), neg(mult(C(0, 2), V("x")))},
      {mult(C(-1, 2), V("x")), neg(mult(C(1, -2), V("x")))},
      {mult(C(1, -2), V("x")), mult(C(1, -2), V("x"))},
      {mult(I(1), V("x")), V("x")},
      {mult(V("x"), neg(V("y"))), neg(mult(V("x"), V("y")))},
      {mult(neg(I(-1)), V("x")), V("x")},
  });
  // A magnitude of -1 left by a unary minus becomes one more sign.
  EXPECT_TRUE(same_tree(reduce_pass(ws, mult(neg(I(-1)), V("x")), 3), neg(neg(V("x")))));
}

TEST_F(ReduceTest, DisplaySumMakesDifferences) {
  // In normal form the term is the product of -2 and b, and the display pass turns the sum into a
  // minus of 2 b.
  EXPECT_TRUE(
      same_tree(reduce(ws, plus(V("a"), mult(I(-2), V("b")))), minus(V("a"), mult(I(2), V("b")))));
  // A divide node survives only past the first pass, so the display pass is run alone.
  Expr quotient = make_divide(neg(V("p")), V("q"));
  // Stage 3 turns a + (-p)/q into a - p/q.
  EXPECT_TRUE(same_tree(reduce_pass(ws, plus(V("a"), quotient), 3),
                        minus(V("a"), make_divide(V("p"), V("q")))));
  // A sum with no negative term stays a sum.
  EXPECT_TRUE(same_tree(reduce_pass(ws, plus(V("a"), V("b")), 3), plus(V("a"), V("b"))));
}

TEST_F(ReduceTest, NumbersAreNormalised) {
  // This is the next double above kInfinityLimit. The limit itself stays a number, one step past
  // it becomes inf, and the negative side becomes a unary minus of inf.
  const double above = std::nextafter(kInfinityLimit, 1e301);
  expect_reduced({
      {F(2, 4), F(1, 2)},
      {F(6, 3), I(2)},
      {F(2, -4), F(-1, 2)},
      {F(1, -8), F(-1, 8)},
      {F(0, 0), V("undefined")},
      {F(5, 0), V("discont")},
      {F(1, kSaturation), I(0)},  // 2^-2000
      {C(4, 0), I(4)},
      {C(0, 1), C(0, 1)},
      {I(kInfinityLimit), I(kInfinityLimit)},
      {I(above), V("inf")},
      {I(-above), neg(V("inf"))},
      {I(-1e301), neg(V("inf"))},
      {I(kSaturation), V("inf")},
      {F(kSaturation, 1), V("inf")},  // the fraction becomes a huge int, then infinity
      {C(1e301, -1e301), V("c_inf")},
      {C(1e301, 1), C(1e301, 1)},
      {C(1e301, 0), V("inf")},
  });
  // With numeric on, fractions become floating ints, so 1/3 becomes the nearest double.
  numeric("on");
  expect_reduced({{F(1, 3), I(1.0 / 3)}, {F(2, 4), I(0.5)}});
}

TEST_F(ReduceTest, ContainersAreReducedAndOtherNodesKept) {
  // Lists, equations, indexes and function arguments are reduced inside, and sqrt(4) becomes a
  // number. Assignments, patterns, strings and integ nodes come back as they are.
  expect_reduced({
      {make_blan(make_comma(F(2, 4), C(1, 0))), make_blan(make_comma(F(1, 2), I(1)))},
      {make_eq(F(2, 4), V("x")), make_eq(F(1, 2), V("x"))},
      {make_index("a", F(6, 3)), make_index("a", I(2))},
      {make_f("g", F(2, 4)), make_f("g", F(1, 2))},
      {make_f("sqrt", I(4)), I(std::exp(std::log(4.0) * 0.5))},  // prints as 2
      {make_assign(V("x"), F(2, 4)), make_assign(V("x"), F(2, 4))},
      {make_pattern("x"), make_pattern("x")},
      {make_string("2/4"), make_string("2/4")},
      {make_integ(7), make_integ(7)},
  });
}

TEST_F(ReduceTest, ConstantsTakeTheirValuesOnlyWithNumericOn) {
  // Constants are substituted only with numeric on. e is not added to the table, so it stays a
  // symbol.
  ws.store.add_constant("pi", kPi);
  EXPECT_TRUE(same_tree(reduce(ws, plus(I(1), V("pi"))), plus(I(1), V("pi"))));
  numeric("on");
  EXPECT_TRUE(same_tree(reduce(ws, plus(I(1), V("pi"))), I(1 + kPi)));
  EXPECT_TRUE(same_tree(reduce(ws, V("e")), V("e")));  // not in the table
}

TEST_F(ReduceTest, StageIsThreeAfterReduce) {
  // Each reduce leaves 3 as an integ under the system name #s, and current_stage reads that value
  // back.
  reduce(ws, V("x"));
  EXPECT_TRUE(same_tree(ws.store.system_value("#s"), make_integ(3)));
  EXPECT_EQ(current_stage(ws), 3);
}

TEST_F(ReduceTest, ReducePassReadsTheStoredStage) {
  const Expr x = neg(V("x"));
  ws.store.set_system_value("#s", make_integ(1));
  // With #s at 1 a unary minus becomes (-1) x, and at 3 it stays a minus.
  EXPECT_TRUE(same_tree(reduce_pass(ws, x), mult(I(-1), V("x"))));
  ws.store.set_system_value("#s", make_integ(3));
  EXPECT_TRUE(same_tree(reduce_pass(ws, x), x));
  // No stage stored: only the stage-free rules apply.
  ws.store.getvar.remove(V("#s"));
  EXPECT_EQ(current_stage(ws), 0);
  EXPECT_TRUE(same_tree(reduce_pass(ws, make_comma(x, F(2, 4))), make_comma(x, F(1, 2))));
}

TEST_F(ReduceTest, RandomIsScaledIntoTheUnitInterval) {
  // The workspace generator and a local one get the same seed. Each draw is taken modulo the
  // constant and divided by it, so every value must lie in [0, 1).
  ws.seed_random(99);
  std::mt19937 same_generator(99);
  for (int i = 0; i < 5; ++i) {
    double expected =
        static_cast<double>(static_cast<std::uint32_t>(same_generator()) % 3130173u) / 3130173.0;
    Expr got = reduce(ws, V("random"));
    ASSERT_TRUE(got.is(ExprKind::int_)) << tree_text(got);
    EXPECT_EQ(got.value(), expected);
    EXPECT_GE(got.value(), 0.0);
    EXPECT_LT(got.value(), 1.0);
  }
}

TEST_F(ReduceTest, RelationOperandsAreReducedWithNumericOn) {
  ws.store.add_constant("pi", kPi);
  // pi > 3 is decided although numeric is off: the operands are simplified with it on.
  Expr got = reduce(ws, make_opl(V("pi"), ">", I(3)));
  EXPECT_TRUE(same_tree(got, I(1)));
  EXPECT_TRUE(same_tree(ws.store.system_value("numeric"), V("off")));
  // Whatever value was kept comes back.
  numeric("maybe");
  got = reduce(ws, make_opl(F(1, 3), "<", V("pi")));
  EXPECT_TRUE(same_tree(got, I(1)));
  EXPECT_TRUE(same_tree(ws.store.system_value("numeric"), V("maybe")));
}

TEST_F(ReduceTest, RelationWithoutNumericValueIsNotDecided) {
  ws.store.add_constant("pi", kPi);
  // Without a stored numeric value the relation stays undecided and no numeric entry is created.
  ws.store.getvar.remove(V("numeric"));
  Expr relation = make_opl(V("pi"), ">", I(3));
  EXPECT_TRUE(same_tree(reduce(ws, relation), relation));
  EXPECT_FALSE(ws.store.system_value("numeric"));
  // Only the second pass leaves it alone: the first and third reduce the operands.
  EXPECT_TRUE(
      same_tree(reduce_pass(ws, make_opl(F(2, 4), "<", I(1)), 2), make_opl(F(2, 4), "<", I(1))));
}

// A fault while the operands were reduced left numeric switched on for the next statements.
TEST_F(ReduceTest, FaultInsideRelationRestoresNumeric) {
  // A NaN constant is substituted only when numeric is on. Inside the relation it must raise fault
  // 1030, and numeric must still read off afterwards.
  ws.store.add_constant("broken", std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(same_tree(reduce(ws, V("broken")), V("broken")));  // numeric off: untouched
  EXPECT_EQ(fault_number([&] { reduce(ws, make_opl(V("broken"), "<", I(1))); }), 1030);
  EXPECT_TRUE(same_tree(ws.store.system_value("numeric"), V("off")));
}

TEST_F(ReduceTest, ReduceMatches) {
  // Only the first argument is reduced (4/8 becomes 1/2), so comparing it with an unreduced 2/4
  // fails.
  EXPECT_TRUE(reduce_matches(ws, F(4, 8), F(1, 2)));
  EXPECT_FALSE(reduce_matches(ws, F(4, 8), F(2, 4)));
}

TEST_F(ReduceTest, DeepTreeEndsWithStackFault) {
  Expr deep = V("x");
  // 200000 nested minus nodes must end in fault 1010 rather than a crash.
  for (int i = 0; i < 200000; ++i) deep = make_sign(deep);
  EXPECT_EQ(fault_number([&] { reduce(ws, deep); }), 1010);
}

}  // namespace
}  // namespace qv
