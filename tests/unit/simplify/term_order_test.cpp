/*
 * Checks term_after(x, y), which tells whether term x belongs after term y in the canonical order
 * of a sum. The tables cover products placed by their last factor, sums by their last term,
 * numbers by value, names by bytes, powers beside their bases, and ranks between kinds. Because
 * term_after is strict, a term is never after itself, and two terms without a rank are never after
 * one another. The last test uses term_after as the comparator of a stable sort and checks the
 * resulting order.
 */
#include "simplify/term_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "short_constructors.h"
#include "simplify/reduce.h"
#include "tree_text.h"

namespace qv {
namespace {

using testing_support::tree_text;

using namespace short_constructors;
// Builds a call of a one-argument function named g, used where a function term is needed.
Expr g(const Expr& a) { return make_f("g", a); }

struct Row {
  Expr x, y;
  bool after;
};

// Each failure message prints both trees, so the failing row can be found without a row index.
void expect_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(term_after(row.x, row.y), row.after)
        << tree_text(row.x) << " after " << tree_text(row.y);
  }
}

// 2x is not after itself; with the same last factor x, the coefficients 3 and 2 decide.
TEST(TermAfter, ProductsArePlacedByTheirLastFactor) {
  expect_rows({
      {mult(I(2), V("x")), mult(I(2), V("x")), false},
      {mult(I(3), V("x")), mult(I(2), V("x")), true},  // same last factor: the rest decides
      {mult(I(2), V("x")), mult(I(3), V("x")), false},
      {mult(I(2), V("y")), mult(I(3), V("x")), true},  // last factors decide
      {mult(I(2), V("x")), V("x"), true},              // x before 2x
      {mult(I(2), V("y")), V("x"), true},
      {mult(I(2), V("x")), V("y"), false},
      {V("x"), mult(I(2), V("y")), false},
      {V("y"), mult(I(2), V("x")), true},
  });
}

// The last terms are compared first; only when they are equal does the rest of the sum decide, so
// 2 + x comes after 1 + x.
TEST(TermAfter, SumsArePlacedByTheirLastTerm) {
  expect_rows({
      {plus(I(2), V("x")), plus(I(1), V("x")), true},
      {plus(I(1), V("x")), plus(I(2), V("x")), false},
      {plus(I(1), V("y")), plus(I(1), V("x")), true},
      {V("x"), plus(I(1), V("y")), false},
      {V("z"), plus(I(1), V("y")), true},
      {plus(I(1), V("x")), V("x"), true},
      {plus(I(1), V("y")), V("x"), true},
      {plus(I(1), V("x")), V("y"), false},
  });
}

// Names compare byte by byte, and a name that is a prefix of another comes first. Uppercase B
// comes before lowercase a.
TEST(TermAfter, NumbersAndNames) {
  expect_rows({
      {I(3), I(2), true},
      {I(-2), I(2), false},
      {F(1, 2), F(1, 3), true},
      {F(-1, 2), F(1, 3), false},
      {V("b"), V("a"), true},
      {V("a"), V("b"), false},
      {V("ab"), V("a"), true},  // a prefix comes first
      {V("a"), V("ab"), false},
      {V("\xE3"), V("z"), true},  // bytes compare unsigned
      {V("B"), V("a"), false},
      {g(V("b")), g(V("a")), true},
      {g(V("a")), g(V("b")), false},
      {make_f("h", V("a")), g(V("b")), true},
      {g(V("b")), make_f("h", V("a")), false},
  });
}

// A power is placed where its base would be, and by its exponent when the bases are equal.
// Exponentials of e go after every other power.
TEST(TermAfter, PowersStandWithTheirBases) {
  Expr ga = g(V("a"));
  expect_rows({
      {pow(V("x"), I(3)), pow(V("x"), I(2)), true},  // ascending exponents
      {pow(V("x"), I(2)), pow(V("x"), I(3)), false},
      {pow(V("y"), I(2)), pow(V("x"), I(3)), true},  // by base
      {pow(V("x"), I(3)), pow(V("y"), I(2)), false},
      {pow(V("e"), V("x")), V("x"), true},  // x e^x
      {ga, pow(V("e"), ga), false},         // the exponent comes first, whatever rank
      {pow(ga, I(2)), ga, true},            // a power after its base
      {pow(V("x"), I(2)), V("y"), false},   // a power stands where its base would
      {V("y"), pow(V("x"), I(2)), true},
      {pow(V("e"), V("x")), pow(V("y"), I(2)), true},  // exponentials after other powers
      {pow(V("y"), I(2)), pow(V("e"), V("x")), false},
  });
}

// The rows give the rank order integer, fraction, complex, name, pattern. A string, an integ and a
// sign have no rank here, so each pair is false both ways.
TEST(TermAfter, KindRanksDecideTheRest) {
  expect_rows({
      {V("x"), I(5), true},
      {I(5), V("x"), false},
      {F(1, 2), I(5), true},
      {C(0, 1), F(1, 2), true},
      {V("x"), C(0, 1), true},
      {make_pattern("a"), V("z"), true},
      {I(1), make_opl(V("a"), "<", V("b")), true},
      {g(V("a")), pow(V("e"), V("x")), true},
      {make_blan(V("a")), g(V("a")), true},
      {make_index("a", I(1)), make_blan(V("a")), true},
      {make_eq(V("a"), V("b")), make_index("a", I(1)), true},
      {make_string("s"), I(1), false},  // no rank: never after
      {I(1), make_string("s"), false},
      {make_integ(1), make_sign(V("x")), false},
  });
}

// The input is listed in reverse of the expected order, and is reversed again before sorting.
TEST(TermAfter, SortsIntoTheCanonicalOrder) {
  std::vector<Expr> terms = {
      pow(V("e"), V("x")), g(V("x")), pow(V("x"), I(2)), V("x"), C(0, 1), F(1, 2), I(3), I(-1)};
  std::vector<Expr> sorted = terms;
  std::reverse(sorted.begin(), sorted.end());
  // Using term_after(b, a) as "a comes before b" puts each term ahead of the terms it precedes;
  // stable_sort keeps pairs that neither precedes in their given order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Expr& a, const Expr& b) { return term_after(b, a); });
  const std::vector<Expr> expected = {
      I(-1), I(3), F(1, 2), C(0, 1), V("x"), pow(V("x"), I(2)), pow(V("e"), V("x")), g(V("x"))};
  ASSERT_EQ(sorted.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_TRUE(expr_same(sorted[k], expected[k])) << k << ": " << tree_text(sorted[k]);
  }
}

}  // namespace
}  // namespace qv
