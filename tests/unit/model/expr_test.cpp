/*
 * Checks Expr values. expr_same is exact structural equality, and every pair it accepts must share
 * a hash. Negative zero is folded when a number is made, and monomial hashes stay distinct.
 * Freeing a deep chain must not recurse, and exceeding the node memory limit raises fault 1002.
 */
#include "model/expr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "runtime/faults.h"
#include "support/faults.h"

namespace qv {
namespace {

Expr x() { return make_var("x"); }

TEST(ExprSame, TableOfPairs) {
  struct Row {
    Expr a, b;
    bool same;
  };
  // Sameness is strict: int and fract differ, and plus is not taken as commutative. Nesting of
  // comma counts, and a trailing zero coefficient makes another polynomial. 0.0 and -0.0 are the
  // same.
  const Row rows[] = {
      {make_int(2), make_int(2.0), true},
      {make_int(2), make_fract(2, 1), false},
      {make_int(0.0), make_int(-0.0), true},
      {make_plus(make_var("a"), make_var("b")), make_plus(make_var("b"), make_var("a")), false},
      {make_opl(x(), "<", make_int(1)), make_opl(x(), "<=", make_int(1)), false},
      {make_var("x"), make_pattern("x"), false},
      {make_var("X"), make_var("x"), false},
      {make_comma(make_var("a"), make_comma(make_var("b"), make_var("c"))),
       make_comma(make_comma(make_var("a"), make_var("b")), make_var("c")), false},
      {make_f("sin", x()), make_f("sin", x()), true},
      {make_f("sin", x()), make_index("sin", x()), false},
      {make_poly(x(), {1, 2}), make_poly(x(), {1, 2}), true},
      {make_poly(x(), {1, 2}), make_poly(x(), {1, 2, 0}), false},
      {make_integ(3), make_integ(3), true},
      {make_complex(1, -0.0), make_complex(1, 0), true},
  };
  for (const Row& r : rows) {
    // Only same pairs have their hashes compared, since different ones may still collide.
    EXPECT_EQ(expr_same(r.a, r.b), r.same);
    if (r.same) {
      EXPECT_EQ(r.a.hash(), r.b.hash());
    }
  }
}

TEST(Expr, NegativeZeroIsFolded) {
  EXPECT_FALSE(std::signbit(make_int(-0.0).value()));
  EXPECT_FALSE(std::signbit(make_fract(-0.0, 1).num()));
}

// Terms of a polynomial differ only in small whole exponents; their hashes must still differ, or
// every table keyed by them (like terms, remembered results) falls back to slow searches.
TEST(Expr, HashesOfMonomialsDoNotCollide) {
  // 40 x 40 = 1600 monomials, each expected to have its own hash.
  std::unordered_set<std::size_t> seen;
  int monomials = 0;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      Expr t =
          make_mult(make_power(make_var("x"), make_int(i)), make_power(make_var("y"), make_int(j)));
      seen.insert(t.hash());
      ++monomials;
    }
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(monomials));
}

TEST(Expr, KindNames) {
  EXPECT_EQ(kind_name(ExprKind::int_), "int");
  EXPECT_EQ(kind_name(ExprKind::comma), "comma");
  EXPECT_EQ(kind_name(ExprKind::var), "var");
}

// Freeing a very long chain must not recurse once per node.
TEST(Expr, DeepChainIsFreedWithoutRecursion) {
  Expr chain = make_int(0);
  for (int i = 0; i < 1000000; ++i) chain = make_sign(chain);
  EXPECT_TRUE(chain.is(ExprKind::sign));
  // Assigning an empty Expr releases the whole chain, and an empty Expr tests false.
  chain = Expr();
  EXPECT_FALSE(chain);
}

TEST(Expr, NodeMemoryLimitRaisesFault1002) {
  std::size_t before = node_bytes_in_use();
  // Room for only 100 more nodes, so a chain of 1000 signs must hit the limit.
  set_node_byte_limit(before + 100 * sizeof(Node));
  EXPECT_EQ(test::fault_number([] {
              Expr chain = make_int(0);
              for (int i = 0; i < 1000; ++i) chain = make_sign(chain);
            }),
            1002);
  // The limit is set back to 0 before the check. After the fault unwinds, every node of the
  // partial chain is freed and usage returns to its earlier value.
  set_node_byte_limit(0);
  EXPECT_EQ(node_bytes_in_use(), before);
}

}  // namespace
}  // namespace qv
