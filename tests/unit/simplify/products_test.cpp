/*
 * Checks the product rules against expected trees. Most cases run a whole reduction through the
 * fixture's expect_reduced. expect_multiplied instead calls multiply_factors directly on two
 * operands that are already simplified, so results the display pass would rewrite can be compared
 * as built. Several tests change the store first (stored values, an x > 0 assumption, isreal, the
 * expand switch), so rows that depend on those entries must stay after the change. The last two
 * tests build long left-nested products to check that sorting and collecting powers finish and
 * give one canonical order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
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

// Nests the factors to the left through left_nested with mult, so a list already in sorted order
// gives the tree the sorted product is compared against.
Expr chain_product(const std::vector<Expr>& factors) { return left_nested(mult, factors); }

class ProductsTest : public testing_support::SimplifierTest {
 protected:
  // multiply_factors on operands already simplified, for results the display pass would
  // rewrite.
  void expect_multiplied(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // Only the top node is taken apart and its two children are passed as they stand, so each
      // row's input must be a binary mult whose operands are already in simplified form.
      Expr got = multiply_factors(ws, row.input.left(), row.input.right());
      // The input is printed on failure so the failing row can be found among many.
      EXPECT_TRUE(same_tree(got, row.expected)) << tree_text(row.input);
    }
  }
};

TEST_F(ProductsTest, LikeFactorsBecomePowers) {
  const Expr x = V("x"), y = V("y"), a = V("a"), b = V("b");
  // Exponents add (x^2 x^3 gives x^5), x x^-1 cancels to 1, and symbolic exponents stay as a sum.
  // Factors are sorted with numbers first. The last row expects the common factor 2 to cancel
  // across a quotient of sums.
  expect_reduced({
      {mult(x, x), pow(x, I(2))},
      {mult(pow(x, I(2)), pow(x, I(3))), pow(x, I(5))},
      {mult(x, pow(x, I(2))), pow(x, I(3))},
      {mult(pow(x, I(2)), x), pow(x, I(3))},
      {mult(x, pow(x, I(-1))), I(1)},
      {divide(x, x), I(1)},
      {mult(pow(x, a), pow(x, b)), pow(x, plus(a, b))},
      {mult(mult(x, y), x), mult(pow(x, I(2)), y)},  // merges with an earlier factor
      {mult(mult(x, y), y), mult(x, pow(y, I(2)))},  // merges with the last factor
      {mult(b, a), mult(a, b)},
      {mult(mult(V("c"), b), a), mult(mult(a, b), V("c"))},
      {mult(V("x"), I(3)), mult(I(3), V("x"))},
      {mult(I(2), I(3)), I(6)},
      {mult(F(1, 2), I(2)), I(1)},
      {divide(plus(mult(I(2), a), mult(I(2), b)), plus(a, b)), I(2)},  // a common quotient
  });
}

TEST_F(ProductsTest, UserValuesForProductsAndPowers) {
  const Expr a = V("a"), b = V("b"), x = V("x");
  // Stored values are keyed by a product tree. The rows show the lookup also matches b a, reached
  // after sorting, and x x, reached once it has become x^2.
  ws.store.set_value(mult(a, b), V("z"));
  ws.store.set_value(pow(x, I(2)), V("sq"));
  ws.store.set_value(mult(I(2), I(3)), V("six"));
  expect_reduced({
      {mult(a, b), V("z")},
      {mult(b, a), V("z")},
      {mult(x, x), V("sq")},  // through the power
      {mult(I(2), I(3)), V("six")},
  });
}

TEST_F(ProductsTest, ZeroOneAndTheAbsorbingSymbols) {
  const Expr x = V("x");
  // The rows are checked without the display pass. Their order shows that undefined wins over 0
  // and over discont, and that 0 wins over inf.
  expect_multiplied({
      {mult(V("undefined"), I(0)), V("undefined")},  // undefined before zero
      {mult(I(0), V("undefined")), V("undefined")},
      {mult(I(0), V("discont")), V("discont")},
      {mult(V("discont"), V("undefined")), V("undefined")},
      {mult(I(0), x), I(0)},
      {mult(x, I(0)), I(0)},
      {mult(I(1), x), x},
      {mult(x, I(1)), x},
      {mult(I(0), V("inf")), I(0)},
  });
}

TEST_F(ProductsTest, ZeroAndInfinity) {
  const Expr inf = V("inf"), zero = V("zero"), x = V("x");
  // A positive number leaves zero or inf unchanged, and a negative one leaves a factor of -1. An
  // unknown symbol leaves the product. A complex with a nonzero real part gives c_inf, while a
  // purely imaginary factor is scaled to plus or minus i.
  expect_multiplied({
      {mult(I(2), zero), zero},
      {mult(F(1, 2), zero), zero},
      {mult(I(-2), zero), mult(I(-1), zero)},
      {mult(x, zero), mult(x, zero)},
      {mult(C(0, 2), inf), mult(C(0, 1), inf)},
      {mult(C(0, -3), inf), mult(C(0, -1), inf)},
      {mult(C(1, 1), inf), V("c_inf")},
      {mult(I(2), inf), inf},
      {mult(inf, I(2)), inf},
      {mult(inf, I(-2)), minus_inf()},
      {mult(I(-2), inf), minus_inf()},
      {mult(I(-1), inf), minus_inf()},
      {mult(inf, inf), inf},         // inf^2, decided by the power
      {mult(x, inf), mult(inf, x)},  // x is not known to be positive
  });
  // Through the full reduction, -2 inf ends as a unary minus of inf.
  expect_reduced({{mult(I(-2), V("inf")), make_sign(V("inf"))}});
  // An assumption x > 0 decides as a number would.
  ws.store.set_value(make_opl(x, ">", I(0)), I(1));
  expect_multiplied({{mult(x, inf), inf}, {mult(inf, x), inf}, {mult(x, zero), zero}});
}

TEST_F(ProductsTest, AbsAndSignOfARealSymbol) {
  const Expr x = V("x");
  const Expr abs_x = fn("abs", x), sign_x = fn("sign", x);
  const std::vector<Row> rows = {
      {mult(pow(x, I(-1)), abs_x), pow(sign_x, I(-1))},
      {mult(x, sign_x), abs_x},
      {mult(abs_x, sign_x), x},
  };
  // Not declared real: the factors stay.
  for (const Row& row : rows) {
    Expr got = multiply_factors(ws, row.input.left(), row.input.right());
    // Without a declaration each row must come back unchanged, so the result is compared with its
    // own input.
    EXPECT_TRUE(same_tree(got, row.input)) << tree_text(row.input);
  }
  // isreal set to 0 is not enough: x sign(x) still stays a product.
  ws.store.set_value(fn("isreal", x), I(0));
  EXPECT_TRUE(same_tree(multiply_factors(ws, x, sign_x), mult(x, sign_x)));
  // Only with isreal equal to 1 do the same rows rewrite to their expected trees.
  ws.store.set_value(fn("isreal", x), I(1));
  expect_multiplied(rows);
  // The divide and the reversed order must first be turned into the sorted product form before the
  // rule can match.
  expect_reduced({
      {divide(abs_x, x), pow(sign_x, I(-1))},  // swapped into order first
      {mult(sign_x, x), abs_x},
  });
}

TEST_F(ProductsTest, NumbersDistributeOverSumsWithAPlainSum) {
  const Expr a = V("a"), b = V("b"), c = V("c"), d = V("d"), x = V("x"), y = V("y");
  // A number times a sum is multiplied into each term and the terms are reordered, so 2 (x + 1)
  // becomes 2 + 2 x. A symbol times a sum stays a product with the sum placed first.
  expect_reduced({
      {mult(I(2), plus(a, b)), plus(mult(I(2), a), mult(I(2), b))},
      {mult(plus(a, b), I(2)), plus(mult(I(2), a), mult(I(2), b))},
      {mult(F(1, 2), plus(a, b)), plus(mult(F(1, 2), a), mult(F(1, 2), b))},
      {mult(I(2), plus(x, I(1))), plus(I(2), mult(I(2), x))},
      // other products of sums stay products
      {mult(plus(a, b), plus(c, d)), mult(plus(a, b), plus(c, d))},
      {mult(x, plus(a, b)), mult(plus(a, b), x)},
  });
  // The products are joined as they come, neither combined nor sorted.
  expect_multiplied({
      {mult(I(2), plus(x, x)), plus(mult(I(2), x), mult(I(2), x))},
      {mult(I(3), plus(y, x)), plus(mult(I(3), y), mult(I(3), x))},
  });
}

TEST_F(ProductsTest, ExpandOnMultipliesSumsOut) {
  const Expr a = V("a"), b = V("b"), c = V("c"), d = V("d"), x = V("x");
  // The expand switch is a system value and stays set for the rest of the test, which is why it is
  // switched off explicitly before the unexpanded form is checked.
  ws.store.set_system_value("expand", V("on"));
  expect_reduced({
      {mult(plus(a, b), plus(c, d)),
       plus(plus(mult(a, c), mult(b, c)), plus(mult(a, d), mult(b, d)))},
      {mult(x, plus(a, b)), plus(mult(a, x), mult(b, x))},
      {mult(plus(a, b), x), plus(mult(a, x), mult(b, x))},
  });
  ws.store.set_system_value("expand", V("off"));
  expect_reduced({{mult(x, plus(a, b)), mult(plus(a, b), x)}});
}

TEST_F(ProductsTest, EquationsSequencesAndListsMultiplyElementwise) {
  const Expr a = V("a"), b = V("b"), c = V("c"), d = V("d"), x = V("x");
  // Each structure carries the other operand into its parts. Two lists pair element by element,
  // and a bracket on either side keeps the bracket around the result.
  expect_multiplied({
      {mult(I(3), make_eq(x, V("y"))), make_eq(mult(I(3), x), mult(I(3), V("y")))},
      {mult(make_eq(a, b), x), make_eq(mult(a, x), mult(b, x))},
      // no rule for two equations: the right one is taken apart first
      {mult(make_eq(a, b), make_eq(c, d)),
       make_eq(make_eq(mult(a, c), mult(b, c)), make_eq(mult(a, d), mult(b, d)))},
      {mult(make_comma(a, b), make_comma(c, d)), make_comma(mult(a, c), mult(b, d))},
      {mult(I(2), make_comma(a, b)), make_comma(mult(I(2), a), mult(I(2), b))},
      {mult(make_comma(a, b), x), make_comma(mult(a, x), mult(b, x))},
      {mult(make_blan(a), make_blan(b)), make_blan(mult(a, b))},
      {mult(make_blan(a), x), make_blan(mult(a, x))},
      {mult(x, make_blan(a)), make_blan(mult(a, x))},
  });
}

// Inserting a factor in front of a sorted product made the same trial product twice at every
// factor, so 40 factors in reverse order never finished.
TEST_F(ProductsTest, LongProductsInReverseOrderFinish) {
  std::vector<Expr> factors;
  // The names f00 to f39 are zero-padded so that their text order matches their numeric order,
  // which makes the chain built from them already sorted.
  for (int i = 0; i < 40; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "f%02d", i);
    factors.push_back(make_var(name));
  }
  Expr sorted = chain_product(factors);
  std::vector<Expr> reversed(factors.rbegin(), factors.rend());
  // Reversed order means every factor must be inserted in front. reduce must both finish and
  // restore the sorted chain.
  EXPECT_TRUE(same_tree(reduce(ws, chain_product(reversed)), sorted));
  // A fixed seed gives the same shuffle on every run, so a failure can be repeated.
  std::mt19937 random(11);
  std::shuffle(reversed.begin(), reversed.end(), random);
  EXPECT_TRUE(same_tree(reduce(ws, chain_product(reversed)), sorted));
}

TEST_F(ProductsTest, ShuffledPowersCollect) {
  const Expr x = V("x"), y = V("y");
  std::vector<Expr> factors;
  // x and y each appear with exponents 1 to 10, so each collected exponent is 1 + 2 + ... + 10 =
  // 55.
  for (int k = 1; k <= 10; ++k) {
    factors.push_back(pow(x, I(k)));
    factors.push_back(pow(y, I(k)));
  }
  std::mt19937 random(3);
  std::shuffle(factors.begin(), factors.end(), random);
  // Whatever the shuffled order, the result must be one power per base, with x before y.
  EXPECT_TRUE(same_tree(reduce(ws, chain_product(factors)), mult(pow(x, I(55)), pow(y, I(55)))));
}

}  // namespace
}  // namespace qv
