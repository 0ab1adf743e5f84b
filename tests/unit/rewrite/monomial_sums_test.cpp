// Sums of positive monomials kept as coefficients by exponents give the trees the sum and
// product rules make: written back from what was read, added up, multiplied out over a sum.
#include "rewrite/monomial_sums.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "simplify/product_rules.h"
#include "simplify/reduce.h"
#include "simplify/remembered.h"
#include "simplify/simplifier_fixture.h"
#include "simplify/sums.h"

namespace qv {
namespace {

using testing_support::tree_text;

class MonomialSumsTest : public testing_support::SimplifierTest {
 protected:
  MonomialSumsTest() : sums(ws, {"x", "y", "z"}) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // c x^i y^j z^k as written, not simplified.
  Expr raw_monomial() {
    Expr t = make_int(1 + pick(6));
    for (const char* name : {"x", "y", "z"}) {
      int k = pick(4);
      if (k == 1) t = make_mult(t, make_var(name));
      if (k > 1) t = make_mult(t, make_power(make_var(name), make_int(k)));
    }
    return t;
  }

  // The first two passes, as the rules leave a value.
  Expr simplified(const Expr& e) {
    Remembered::write_stage(ws, 1);
    Expr normal = reduce_pass(ws, e, 1);
    Remembered::write_stage(ws, 2);
    return reduce_pass(ws, normal, 2);
  }

  Expr random_sum(int terms) {
    Expr s = raw_monomial();
    for (int k = 1; k < terms; ++k) s = make_plus(s, raw_monomial());
    return simplified(s);
  }

  void expect_same(const Expr& got, const Expr& expected, const std::string& what) {
    EXPECT_TRUE(expr_same(got, expected))
        << what << "\n  got:      " << tree_text(got) << "\n  expected: " << tree_text(expected);
  }

  std::mt19937 rng{20261214u};
  MonomialSums sums;
};

TEST_F(MonomialSumsTest, WritesBackWhatItReads) {
  for (int i = 0; i < 300; ++i) {
    Expr s = random_sum(1 + pick(8));
    auto read = sums.read(s);
    ASSERT_TRUE(read) << tree_text(s);
    expect_same(sums.write(*read), s, "write(read(" + tree_text(s) + "))");
  }
}

TEST_F(MonomialSumsTest, AddsUpAsTheSumRules) {
  for (int i = 0; i < 300; ++i) {
    Expr a = random_sum(1 + pick(8));
    Expr b = random_sum(1 + pick(8));
    auto total = MonomialSums::add({sums.read(a).get(), sums.read(b).get()});
    expect_same(sums.write(*total), add_terms(ws, a, b), tree_text(a) + " + " + tree_text(b));
  }
}

TEST_F(MonomialSumsTest, DistributesAsTheProductRules) {
  ws.store.set_system_value("expand", make_var("on"));
  for (int i = 0; i < 300; ++i) {
    Expr s = random_sum(2 + pick(3));
    if (!s.is(ExprKind::plus)) continue;
    // now and then a sum that begins with s: the rules square that part
    Expr c = pick(8) == 0 ? simplified(make_plus(s, raw_monomial())) : random_sum(1 + pick(5));
    Expr expected = multiply_factors(ws, s, c);
    if (Expr got = sums.distribute(s, c)) {
      expect_same(got, expected, tree_text(s) + " times " + tree_text(c));
    } else {
      EXPECT_TRUE(expected.is(ExprKind::plus) && !expected.left().is(ExprKind::plus))
          << "refused " << tree_text(s) << " times " << tree_text(c);
    }
  }
}

TEST_F(MonomialSumsTest, ReadsOnlySortedSumsOfPositiveMonomials) {
  Expr x = make_var("x");
  Expr y = make_var("y");
  const Expr others[] = {
      make_plus(y, x),                                         // out of order
      make_plus(x, make_mult(make_int(2), x)),                 // alike terms
      make_plus(x, make_mult(make_int(-1), y)),                // a negative coefficient
      make_plus(x, make_var("w")),                             // a symbol not among the sum's
      make_plus(x, make_power(make_plus(x, y), make_int(2))),  // a power of a sum
      make_plus(make_plus(x, y), make_plus(x, y))};            // a sum among the terms
  for (const Expr& e : others) EXPECT_FALSE(sums.read(e)) << tree_text(e);
}

}  // namespace
}  // namespace qv
