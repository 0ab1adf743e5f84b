// What the sorted chains rely on: on the terms they hold the canonical order is a strict total
// order, and two terms whose keys differ never combine under the sum rules. Checked on random
// terms of the shapes that sums of products and expanded powers are made of, sums of positive
// terms as factors and as bases of powers among them.
#include "simplify/chain_terms.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "simplifier_fixture.h"
#include "simplify/sums.h"
#include "simplify/term_order.h"
#include "tree_text.h"

namespace qv {
namespace {

using testing_support::tree_text;

class RandomTerms {
 public:
  explicit RandomTerms(unsigned seed) : rng_(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A coefficient, when there is one, and a few factors from a small pool, so that terms share
  // factors and last factors often.
  Expr term(int depth) {
    Expr t;
    int factors = 1 + pick(3);
    for (int i = 0; i < factors; ++i) {
      Expr f = factor(depth);
      t = t ? make_mult(t, f) : f;
    }
    if (pick(3) == 0) {
      Expr c = pick(4) == 0 ? make_fract(1 + pick(3), 2 + pick(2)) : make_int(pick(9) - 4);
      if (!c.is_int(0)) t = make_mult(c, t);
    }
    return t;
  }

 private:
  Expr symbol() {
    static const char* const names[] = {"x", "y", "z", "w"};
    return make_var(names[pick(4)]);
  }

  Expr factor(int depth) {
    switch (pick(depth > 0 ? 8 : 5)) {
      case 0: return make_power(symbol(), make_int(2 + pick(3)));
      case 1: return make_f("sin", symbol());
      case 2: return make_power(make_var("e"), symbol());
      case 5:
      case 6: return sum(depth - 1);
      case 7: return make_power(sum(depth - 1), make_int(2 + pick(2)));
      default: return symbol();
    }
  }

  // A sum of two or three terms, its numbers positive.
  Expr sum(int depth) {
    Expr s = positive(term(depth));
    int more = 1 + pick(2);
    for (int i = 0; i < more; ++i) s = make_plus(s, positive(term(depth)));
    return s;
  }

  static Expr positive(const Expr& t) {
    if (!t.is(ExprKind::mult) || !t.left().is_number()) return t;
    const Expr& c = t.left();
    double v = c.is(ExprKind::int_) ? c.value() : c.num() / c.den();
    return v > 0 ? t : make_mult(make_int(2), t.right());
  }

  std::mt19937 rng_;
};

std::vector<Expr> orderly_terms(unsigned seed, int count) {
  RandomTerms random(seed);
  std::vector<Expr> terms;
  while (static_cast<int>(terms.size()) < count) {
    Expr t = random.term(2);
    if (orderly_term(t)) terms.push_back(t);
  }
  return terms;
}

TEST(ChainTerms, TheOrderIsStrictAndTotalOnOrderlyTerms) {
  std::vector<Expr> terms = orderly_terms(20261213u, 300);
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::size_t> any(0, terms.size() - 1);
  for (int i = 0; i < 200000; ++i) {
    const Expr& x = terms[any(rng)];
    const Expr& y = terms[any(rng)];
    const Expr& z = terms[any(rng)];
    bool xy = term_after(x, y);
    bool yx = term_after(y, x);
    ASSERT_EQ(xy || yx, !expr_same(x, y)) << tree_text(x) << " | " << tree_text(y);
    ASSERT_FALSE(xy && yx) << tree_text(x) << " | " << tree_text(y);
    if (xy && term_after(y, z)) {
      ASSERT_TRUE(term_after(x, z))
          << tree_text(x) << " | " << tree_text(y) << " | " << tree_text(z);
    }
  }
}

class ChainTermKeys : public testing_support::SimplifierTest {};

Expr last_factor(const Expr& t) { return t.is(ExprKind::mult) ? t.right() : t; }

// Pairs of terms, many of them with the same last factor or the same factors before it, which
// the sum rules try to combine by adding what is left.
std::vector<std::pair<Expr, Expr>> term_pairs(const std::vector<Expr>& terms) {
  std::vector<std::pair<Expr, Expr>> pairs;
  for (std::size_t i = 0; i + 3 < terms.size(); ++i) {
    const Expr& a = terms[i];
    const Expr& b = terms[i + 1];
    Expr f1 = last_factor(terms[i + 2]);
    Expr f2 = last_factor(terms[i + 3]);
    pairs.emplace_back(a, b);
    pairs.emplace_back(make_mult(a, f1), make_mult(b, f1));
    pairs.emplace_back(make_mult(a, f1), make_mult(a, f2));
    pairs.emplace_back(make_mult(a, f1), f1);
  }
  return pairs;
}

TEST_F(ChainTermKeys, TermsWithOtherKeysNeverCombine) {
  std::vector<std::pair<Expr, Expr>> pairs = term_pairs(orderly_terms(20261214u, 600));
  for (const char* expand : {"off", "on"}) {
    ws.store.set_system_value("expand", make_var(expand));
    for (const auto& [a, b] : pairs) {
      if (!orderly_term(a) || !orderly_term(b) || term_key(a) == term_key(b)) continue;
      EXPECT_TRUE(add_terms_by_rules(ws, a, b).is(ExprKind::plus))
          << tree_text(a) << " + " << tree_text(b);
    }
  }
}

}  // namespace
}  // namespace qv
