/*
 * Checks how the simplifier decides relations. Some relations are reduced through the fixture's
 * reduce, one is evaluated directly with evaluate_relation, and relation_holds is asked as a
 * yes-or-no question. Values stored with assume or set_value in the fixture's workspace override
 * the built-in rules, and each test starts from a fresh fixture, so stored assumptions never carry
 * from one test into the next. The file also checks free_of against a table of tree kinds, and
 * checks that a very deep tree ends in a reported fault rather than a crash.
 */
#include "simplify/relations.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/faults.h"
#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/reduce.h"
#include "support/faults.h"
#include "tree_text.h"

namespace qv {
namespace {

using test::fault_number;

using namespace testing_support;

using namespace short_constructors;
// The operator is passed as a plain string, so the rows below use the spellings the relation code
// compares against: ">", "<>", "==", "and", "or" and so on.
Expr rel(const Expr& a, const char* op, const Expr& b) { return make_opl(a, op, b); }

class Relations : public testing_support::SimplifierTest {
 protected:
  // Splits the relation tree into its left side, operator and right side, because relation_holds
  // takes them separately.
  bool holds(const Expr& relation) {
    return relation_holds(ws, relation.left(), relation.op(), relation.right());
  }
};

// A logical operator on two numbers gives 1 only for 1 and 1 (2 and 3 gives 0). An unknown side is
// decided only when the other side settles the result by itself: 0 for "and", 1 for "or".
// Comparisons with an unknown stay as written, except x == x, whose two sides are the same tree.
TEST_F(Relations, DecidedBetweenNumbers) {
  Expr x = V("x");
  expect_reduced({
      {rel(I(3), ">", I(2)), I(1)},
      {rel(I(2), ">", I(3)), I(0)},
      {rel(I(2), ">=", I(2)), I(1)},
      {rel(I(2), "<=", I(1)), I(0)},
      {rel(I(2), "<>", I(3)), I(1)},
      {rel(I(2), "<>", I(2)), I(0)},
      {rel(I(2), "==", I(2)), I(1)},
      {rel(I(2), "==", I(3)), I(0)},
      {rel(F(1, 2), ">", I(0)), I(1)},
      {rel(I(1), "and", I(0)), I(0)},
      {rel(I(2), "and", I(3)), I(0)},
      {rel(I(1), "and", I(1)), I(1)},
      {rel(I(0), "and", x), I(0)},
      {rel(x, "and", I(0)), I(0)},
      {rel(I(1), "or", x), I(1)},
      {rel(x, "or", I(1)), I(1)},
      {rel(I(0), "or", I(0)), I(0)},
      {rel(x, "==", x), I(1)},
      {rel(x, ">", I(0)), rel(x, ">", I(0))},
      {rel(x, "==", V("y")), rel(x, "==", V("y"))},
      {rel(x, "and", V("y")), rel(x, "and", V("y"))},
  });
}

// With numeric off a fraction reaches the relation as it is and is compared by its value.
TEST_F(Relations, FractionAgainstNumber) {
  // 3/2 is compared by its value, 1.5, against 1, so the relation reduces to 1.
  EXPECT_TRUE(same_tree(evaluate_relation(ws, F(3, 2), ">", I(1)), I(1)));
  EXPECT_TRUE(same_tree(evaluate_relation(ws, F(1, 2), "==", I(0.5)), I(1)));
  EXPECT_TRUE(same_tree(evaluate_relation(ws, F(-1, 2), ">", I(0)), I(0)));
  // only a fraction on the left is converted
  EXPECT_TRUE(same_tree(evaluate_relation(ws, I(1), "<", F(3, 2)), rel(I(1), "<", F(3, 2))));
}

// Storing x > 0 as true decides x > 0, x^2 > 0, x^3 > 0 and x < 0.
TEST_F(Relations, AssumptionsDecide) {
  Expr x = V("x");
  assume(rel(x, ">", I(0)), 1);
  expect_reduced({
      {rel(x, ">", I(0)), I(1)},
      {rel(make_power(x, I(2)), ">", I(0)), I(1)},
      {rel(make_power(x, I(3)), ">", I(0)), I(1)},
      {rel(x, "<", I(0)), I(0)},
      // only what is stored, or follows from it by the rules, is known
      {rel(x, ">=", I(0)), rel(x, ">=", I(0))},
      {rel(make_power(x, V("k")), ">", I(0)), rel(make_power(x, V("k")), ">", I(0))},
  });
  // y < 0 stored as false makes y > 0 reduce to 1. z > 1 stored as false makes z < 1 reduce to 1.
  Expr y = V("y");
  assume(rel(y, "<", I(0)), 0);
  assume(rel(V("z"), ">", I(1)), 0);
  expect_reduced({
      {rel(y, ">", I(0)), I(1)},
      {rel(V("z"), ">", I(1)), I(0)},
      {rel(V("z"), "<", I(1)), I(1)},
  });
  // a stored value is returned whatever it is
  ws.store.set_value(rel(V("a"), "<", V("b")), V("maybe"));
  // The stored tree comes back unchanged even though it is neither 0 nor 1.
  expect_reduced({{rel(V("a"), "<", V("b")), V("maybe")}});
}

// Stored values are looked up before numbers are compared and before identical sides are matched,
// so even 3 > 2 and x == x give 0 here.
TEST_F(Relations, StoredValueBeatsTheNumberRules) {
  assume(rel(I(3), ">", I(2)), 0);
  assume(rel(V("x"), "==", V("x")), 0);
  expect_reduced({{rel(I(3), ">", I(2)), I(0)}, {rel(V("x"), "==", V("x")), I(0)}});
}

// Without assumptions, only relations that can be decided from the trees themselves hold. A power
// of an unknown and the complex number i compared with 0 do not.
TEST_F(Relations, RelationHolds) {
  Expr x = V("x");
  EXPECT_TRUE(holds(rel(I(1), ">", I(0))));
  EXPECT_FALSE(holds(rel(I(0), ">", I(0))));
  EXPECT_TRUE(holds(rel(F(1, 2), ">", I(0))));
  EXPECT_TRUE(holds(rel(F(-1, 2), "<", I(0))));
  EXPECT_TRUE(holds(rel(x, "==", x)));
  EXPECT_TRUE(holds(rel(I(1), "and", I(1))));
  EXPECT_TRUE(holds(rel(x, "or", I(1))));
  EXPECT_FALSE(holds(rel(I(0), "or", I(0))));
  EXPECT_FALSE(holds(rel(x, ">", I(0))));
  EXPECT_FALSE(holds(rel(make_power(x, I(2)), ">", I(0))));
  EXPECT_FALSE(holds(rel(make_complex(0, 1), ">", I(0))));

  assume(rel(x, ">", I(0)), 1);
  EXPECT_TRUE(holds(rel(x, ">", I(0))));
  // x^-1 > 0 follows from the stored x > 0.
  EXPECT_TRUE(holds(rel(make_power(x, I(-1)), ">", I(0))));
  EXPECT_FALSE(holds(rel(x, "<", I(0))));

  // an assumption stored as false makes the opposite strict relation hold
  assume(rel(V("y"), ">", I(0)), 0);
  EXPECT_FALSE(holds(rel(V("y"), ">", I(0))));
  EXPECT_TRUE(holds(rel(V("y"), "<", I(0))));
  assume(rel(V("z"), "<", I(0)), 0);
  EXPECT_TRUE(holds(rel(V("z"), ">", I(0))));
  // a stored value other than 1 is not an assumption that it holds
  ws.store.set_value(rel(V("w"), ">", I(0)), V("yes"));
  // Only a stored 1 makes the relation hold, so the name "yes" counts for nothing.
  EXPECT_FALSE(holds(rel(V("w"), ">", I(0))));
}

// free_of compares subtrees exactly, so y + x is free of x + y: the sum is not reordered before
// the match.
TEST_F(Relations, FreeOf) {
  Expr x = V("x");
  Expr y = V("y");
  struct FreeRow {
    Expr e;
    Expr of;
    bool free;
  };
  std::vector<FreeRow> rows = {
      {x, x, false},
      {y, x, true},
      {I(2), x, true},
      {make_fract(1, 2), x, true},
      {make_complex(0, 1), x, true},
      {make_f("sin", x), x, false},
      {make_f("sin", y), x, true},
      {make_sign(make_plus(y, x)), x, false},
      {make_plus(y, I(1)), x, true},
      {make_minus(y, x), x, false},
      {make_mult(I(2), make_power(y, x)), x, false},
      {make_divide(y, I(2)), x, true},
      {make_comma(y, V("z")), x, true},
      {make_plus(x, y), make_plus(x, y), false},
      {make_plus(y, x), make_plus(x, y), true},
      {make_mult(I(3), make_plus(x, y)), make_plus(x, y), false},
      // kinds the test does not look into count as not free
      {make_string("x"), x, false},
      {make_pattern("y"), x, false},
      {make_blan(y), x, false},
      {make_eq(y, I(1)), x, false},
      {make_opl(y, "<", I(1)), x, false},
      {make_index("a", I(1)), x, false},
  };
  for (const FreeRow& row : rows) {
    EXPECT_EQ(free_of(row.e, row.of), row.free) << tree_text(row.e) << " of " << tree_text(row.of);
  }
}

TEST_F(Relations, DeepTreeEndsWithStackFault) {
  // each sum's first term is looked into before its second: the stack grows with the depth
  Expr deep = V("y");
  // 200000 left-nested sums, each first term a sum, so free_of recurses once per level.
  for (int i = 0; i < 200000; ++i) deep = make_plus(deep, V("z"));
  // fault_number returns the number of the fault raised inside the lambda.
  EXPECT_EQ(fault_number([&] { free_of(deep, V("x")); }), 1010);
}

}  // namespace
}  // namespace qv
