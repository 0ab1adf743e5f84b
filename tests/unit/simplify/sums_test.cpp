#include "simplify/sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "short_constructors.h"
#include "simplifier_fixture.h"
#include "simplify/reduce.h"
#include "tree_text.h"

namespace qv {
namespace {

using namespace testing_support;

using namespace short_constructors;

// A left-nested sum of the terms in the order given.
Expr chain_sum(const std::vector<Expr>& terms) { return left_nested(plus, terms); }

std::vector<Expr> numbered_vars(const char* prefix, int n) {
  std::vector<Expr> vars;
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", prefix, i);
    vars.push_back(make_var(name));
  }
  return vars;
}

class SumsTest : public testing_support::SimplifierTest {
 protected:
  // add_terms on operands already simplified, for results the display pass would rewrite.
  void expect_added(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      EXPECT_TRUE(same_tree(add_terms(ws, row.input.left(), row.input.right()), row.expected))
          << tree_text(row.input);
    }
  }
};

TEST_F(SumsTest, LikeTermsAreCollected) {
  const Expr x = V("x");
  expect_reduced({
      {plus(x, x), mult(I(2), x)},
      {plus(mult(I(2), x), mult(I(3), x)), mult(I(5), x)},
      {plus(x, mult(I(3), x)), mult(I(4), x)},
      {plus(mult(I(3), x), x), mult(I(4), x)},
      {plus(divide(x, I(2)), divide(x, I(2))), x},  // the coefficients add to 1
      {plus(x, divide(x, I(2))), mult(F(3, 2), x)},
      {plus(divide(x, I(2)), x), mult(F(3, 2), x)},
      {minus(x, divide(x, I(2))), mult(F(1, 2), x)},
      {plus(mult(I(2), x), divide(x, I(2))), mult(F(5, 2), x)},
      {minus(x, x), I(0)},
      {minus(mult(I(2), x), x), x},
      {plus(fn("sin", x), fn("sin", x)), mult(I(2), fn("sin", x))},
  });
  expect_added({
      // X a2 + X b2 -> (a2 + b2) X when a2 + b2 combines
      {plus(mult(V("a"), I(2)), mult(V("a"), I(3))), mult(I(5), V("a"))},
      {plus(mult(V("a"), V("y")), mult(V("a"), V("z"))),
       plus(mult(V("a"), V("y")), mult(V("a"), V("z")))},
  });
}

TEST_F(SumsTest, UnlikeTermsStaySortedAndNumbersComeFirst) {
  const Expr a = V("a"), b = V("b"), c = V("c"), x = V("x"), y = V("y");
  expect_reduced({
      {plus(x, I(1)), plus(I(1), x)},
      {plus(b, a), plus(a, b)},
      {plus(I(2), I(3)), I(5)},
      {plus(F(1, 2), F(1, 3)), F(5, 6)},
      {plus(plus(c, b), a), plus(plus(a, b), c)},
      {plus(plus(x, I(2)), I(3)), plus(I(5), x)},
      {plus(pow(x, I(2)), x), plus(x, pow(x, I(2)))},
      // no factoring: a b + a c stays a sum
      {plus(mult(a, b), mult(a, c)), plus(mult(a, b), mult(a, c))},
      {plus(mult(b, c), mult(a, c)), plus(mult(a, c), mult(b, c))},
      // a term combines with an earlier term, not only the last one
      {plus(plus(x, y), mult(I(2), x)), plus(mult(I(3), x), y)},
      {plus(plus(x, y), mult(I(2), y)), plus(x, mult(I(3), y))},
      // y + x y: the term belongs after the sum although not after its last term
      {plus(plus(a, y), mult(x, y)), plus(plus(a, y), mult(x, y))},
      {plus(plus(a, mult(x, y)), y), plus(plus(a, y), mult(x, y))},
      // a sum added to a sum is merged term by term
      {plus(plus(c, x), plus(a, mult(I(2), x))), plus(plus(a, c), mult(I(3), x))},
  });
}

TEST_F(SumsTest, UndefinedAndDiscontAbsorbInOrder) {
  const Expr x = V("x");
  expect_added({
      {plus(I(0), V("undefined")), V("undefined")},  // undefined before the zero rule
      {plus(V("discont"), V("undefined")), V("undefined")},
      {plus(V("undefined"), V("discont")), V("undefined")},
      {plus(x, V("discont")), V("discont")},
      {plus(V("discont"), I(0)), V("discont")},
      {plus(I(0), x), x},
      {plus(x, I(0)), x},
      {plus(I(0), I(0)), I(0)},
  });
}

TEST_F(SumsTest, Infinities) {
  const Expr inf = V("inf"), x = V("x"), sin_x = fn("sin", V("x"));
  expect_added({
      {plus(C(1, 2), inf), plus(C(0, 2), inf)},
      {plus(C(1, 2), minus_inf()), plus(C(0, 2), minus_inf())},
      {plus(x, inf), inf},
      {plus(inf, x), inf},
      {plus(V("zero"), inf), inf},
      {plus(I(5), inf), inf},
      {plus(inf, F(1, 2)), inf},
      {plus(I(5), minus_inf()), minus_inf()},
      {plus(minus_inf(), I(5)), minus_inf()},
      {plus(inf, minus_inf()), I(0)},        // through the like-term rule: (1 - 1) inf
      {plus(inf, sin_x), plus(inf, sin_x)},  // sin(x) is not known to be real
      {plus(minus_inf(), x), plus(minus_inf(), x)},
  });
  expect_reduced({{minus(V("inf"), V("inf")), I(0)}, {plus(I(5), V("inf")), V("inf")}});
  ws.store.set_value(fn("isreal", sin_x), I(1));
  expect_added({
      {plus(inf, sin_x), inf},
      {plus(sin_x, inf), inf},
      {plus(sin_x, minus_inf()), minus_inf()},
  });
}

TEST_F(SumsTest, UserValuesForSumsTakePrecedence) {
  const Expr a = V("a"), b = V("b"), c = V("c");
  ws.store.set_value(plus(a, b), V("z"));
  ws.store.set_value(plus(I(2), I(3)), V("five"));
  expect_reduced({
      {plus(a, b), V("z")},
      {plus(I(2), I(3)), V("five")},  // before the number table
      {plus(b, a), V("z")},           // reached through the swap into canonical order
  });
  // A value for a + c is met by the trial that looks for c's partner among earlier terms.
  ws.store.set_value(plus(a, c), V("w"));
  expect_reduced({{plus(plus(a, V("d")), c), plus(V("d"), V("w"))}});
}

TEST_F(SumsTest, EquationsSequencesAndListsAddElementwise) {
  const Expr a = V("a"), b = V("b"), c = V("c"), d = V("d"), x = V("x");
  expect_added({
      {plus(make_eq(a, b), make_eq(c, d)), make_eq(plus(a, c), plus(b, d))},
      {plus(x, make_eq(a, b)), make_eq(plus(a, x), plus(b, x))},
      {plus(make_eq(a, b), I(1)), make_eq(plus(I(1), a), plus(I(1), b))},
      {plus(make_comma(a, b), make_comma(c, d)), make_comma(plus(a, c), plus(b, d))},
      {plus(I(1), make_comma(a, b)), make_comma(plus(I(1), a), plus(I(1), b))},
      {plus(make_comma(a, b), x), make_comma(plus(a, x), plus(b, x))},
      {plus(make_blan(make_comma(a, b)), make_blan(make_comma(c, d))),
       make_blan(make_comma(plus(a, c), plus(b, d)))},
      {plus(make_blan(a), x), make_blan(plus(a, x))},
      {plus(x, make_blan(a)), make_blan(plus(a, x))},
  });
}

// Inserting a term in front of a sorted sum made the same trial sum twice at every term, so
// 40 terms in reverse order never finished.
TEST_F(SumsTest, LongSumsInReverseOrderFinish) {
  std::vector<Expr> terms = numbered_vars("t", 40);
  Expr sorted = chain_sum(terms);
  std::vector<Expr> reversed(terms.rbegin(), terms.rend());
  EXPECT_TRUE(same_tree(reduce(ws, chain_sum(reversed)), sorted));

  // Two terms sharing their 40 last factors, in reverse order: the swapped sum reuses the
  // trial sums of the coefficients made before the swap.
  std::vector<Expr> factors = numbered_vars("u", 40);
  Expr late = V("b"), early = V("a");
  for (const Expr& f : factors) {
    late = mult(late, f);
    early = mult(early, f);
  }
  EXPECT_TRUE(same_tree(reduce(ws, plus(late, early)), plus(early, late)));
}

// y1 + a y1 + y2 + a y2 + ...: each a y_i belongs after the sum but not after y_i, so the
// rules sort the sum again, meeting the sorting of every shorter such sum; without keeping the
// sums made, 25 pairs took minutes.
TEST_F(SumsTest, SumsOfTermsAndTheirMultiplesFinish) {
  std::vector<Expr> terms;
  for (const Expr& y : numbered_vars("y", 25)) {
    terms.push_back(y);
    terms.push_back(mult(V("a"), y));
  }
  Expr sorted = chain_sum(terms);
  EXPECT_TRUE(same_tree(reduce(ws, sorted), sorted));
  std::mt19937 random(5);
  std::shuffle(terms.begin(), terms.end(), random);
  EXPECT_TRUE(same_tree(reduce(ws, chain_sum(terms)), sorted));
}

// i^2 y and (2i)^2 y: neither term follows the other, yet a sum ending with one follows the
// other by its last factor y, so the sum swapped behind the product came back to the same
// swap and ended with the recursion fault. The sum is left in the order written.
TEST_F(SumsTest, TermsThatNeitherFollowsFinish) {
  const Expr first = mult(mult(I(8), pow(C(0, 1), I(2))), V("y"));
  const Expr second = mult(pow(C(0, 2), I(2)), V("y"));
  expect_added({
      {plus(plus(V("a"), first), second), plus(plus(V("a"), first), second)},
      {plus(plus(V("a"), second), first), plus(plus(V("a"), second), first)},
  });
  EXPECT_TRUE(
      same_tree(reduce(ws, plus(second, plus(V("a"), first))), plus(plus(V("a"), second), first)));
}

TEST_F(SumsTest, ShuffledSumsGiveTheSortedSum) {
  std::vector<Expr> terms = numbered_vars("t", 60);
  Expr sorted = chain_sum(terms);
  std::mt19937 random(7);
  for (int round = 0; round < 5; ++round) {
    std::vector<Expr> shuffled = terms;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    Expr got = reduce(ws, chain_sum(shuffled));
    EXPECT_TRUE(same_tree(got, sorted)) << "round " << round;
  }
  // k x for k = 1..30 in any order, among three symbols, collect into one term.
  const Expr x = V("x");
  std::vector<Expr> like = {V("c"), V("a"), V("b")};
  for (int k = 1; k <= 30; ++k) like.push_back(mult(I(k), x));
  std::shuffle(like.begin(), like.end(), random);
  Expr expected = plus(plus(plus(V("a"), V("b")), V("c")), mult(I(465), x));
  EXPECT_TRUE(same_tree(reduce(ws, chain_sum(like)), expected));
}

}  // namespace
}  // namespace qv
