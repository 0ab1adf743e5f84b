// Simplification must not change the value of an expression: for many random expressions e,
// reduce(e) and e evaluate to the same number at random points.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "rewrite/substitute.h"
#include "simplifier_fixture.h"
#include "simplify/reduce.h"
#include "tree_text.h"

namespace qv {
namespace {

using testing_support::tree_text;

class RandomExpressions {
 public:
  explicit RandomExpressions(unsigned seed) : rng_(seed) {}

  Expr make(int depth) {
    if (depth == 0 || pick(4) == 0) return leaf();
    Expr a = make(depth - 1);
    switch (pick(6)) {
      case 0: return make_plus(a, make(depth - 1));
      case 1: return make_minus(a, make(depth - 1));
      case 2: return make_mult(a, make(depth - 1));
      case 3:  // a quotient, as the parser writes one
        return make_mult(a, make_power(make(depth - 1), make_int(-1)));
      case 4: return make_power(a, make_int(static_cast<double>(pick(5)) - 1));  // -1 .. 3
      default: return make_sign(a);
    }
  }

  double point() { return std::uniform_real_distribution<double>(-3.0, 3.0)(rng_); }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Expr leaf() {
    static const char* const names[] = {"x", "y", "z"};
    switch (pick(4)) {
      case 0: return make_int(static_cast<double>(pick(7)) - 3);
      case 1: return make_fract(static_cast<double>(pick(5)) + 1, static_cast<double>(pick(4)) + 2);
      default: return make_var(names[pick(3)]);
    }
  }

  std::mt19937 rng_;
};

class SimplifyProperty : public testing_support::SimplifierTest {
 protected:
  // The value of e with x, y, z replaced by the given numbers, or NaN when it is no real number
  // (undefined, a discontinuity, infinite, complex).
  double value_at(const Expr& e, const std::vector<Expr>& values) {
    Expr replaced = substitute(ws, symbols, values, e);
    numeric("on");
    Expr v = reduce(ws, replaced);
    numeric("off");
    if (v.is(ExprKind::sign) && v.left().is(ExprKind::int_)) return -v.left().value();
    if (!v.is(ExprKind::int_) || std::fabs(v.value()) > 1e12) return NAN;
    return v.value();
  }

  const std::vector<Expr> symbols{make_var("x"), make_var("y"), make_var("z")};
};

TEST_F(SimplifyProperty, ReduceKeepsTheValue) {
  RandomExpressions random(2026);
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    Expr e = random.make(4);
    numeric("off");
    Expr simplified = reduce(ws, e);
    for (int p = 0; p < 3; ++p) {
      std::vector<Expr> at{make_int(random.point()), make_int(random.point()),
                           make_int(random.point())};
      double before = value_at(e, at);
      double after = value_at(simplified, at);
      if (std::isnan(before) || std::isnan(after)) continue;
      ++compared;
      double scale = std::max({1.0, std::fabs(before), std::fabs(after)});
      ASSERT_NEAR(before, after, 1e-6 * scale)
          << tree_text(e) << "\n  simplified to " << tree_text(simplified)
          << "\n  at x=" << tree_text(at[0]) << " y=" << tree_text(at[1])
          << " z=" << tree_text(at[2]);
    }
  }
  EXPECT_GT(compared, 3000);  // most points must be comparable, or the test shows nothing
}

}  // namespace
}  // namespace qv
