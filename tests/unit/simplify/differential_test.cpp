// The simplifier's fast paths (sums and products kept as sorted sequences, passes and
// derivatives remembered, expansion collected as it multiplies) give the very trees of the rule
// lists read one rule after the other (simplify/reference/): thousands of random expressions,
// simplified both ways under random settings, stored values and assumptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rewrite/expand_collected.h"
#include "rewrite/expand_multinomial.h"
#include "rewrite/expand_step.h"
#include "runtime/faults.h"
#include "simplifier_fixture.h"
#include "simplify/product_rules.h"
#include "simplify/reduce.h"
#include "simplify/reference/literal_simplifier.h"
#include "simplify/sums.h"
#include "tree_text.h"

namespace qv {
namespace {

using testing_support::tree_text;

// What a simplification gave: a tree, or the number of the fault that ended it.
struct Outcome {
  Expr tree;
  int fault = 0;
};

Outcome outcome_of(const std::function<Expr()>& run) {
  try {
    return {run(), 0};
  } catch (const RuntimeFault& fault) {
    return {Expr(), fault.number()};
  }
}

std::string outcome_text(const Outcome& o) {
  return o.fault != 0 ? "fault " + std::to_string(o.fault) : tree_text(o.tree);
}

class RandomTrees {
 public:
  explicit RandomTrees(unsigned seed) : rng_(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }
  std::mt19937& engine() { return rng_; }

  Expr symbol() {
    static const char* const names[] = {"x", "y", "z", "a", "b", "e", "pi", "c1"};
    return make_var(names[pick(8)]);
  }

  Expr number() {
    static const double ints[] = {0, 1, -1, 2, 3, -2, 0.5, 7, -4, 1e300, 12, 1.5};
    switch (pick(10)) {
      case 0:
      case 1: return make_fract(pick(7) - 3, pick(5) + 1);
      case 2: return make_complex(pick(5) - 2, pick(5) - 2);
      default: return make_int(ints[pick(12)]);
    }
  }

  Expr special() {
    static const char* const names[] = {"inf", "undefined", "discont", "zero", "c_inf"};
    if (chance(20)) return make_mult(make_int(-1), make_var("inf"));
    return make_var(names[pick(5)]);
  }

  Expr leaf() {
    int k = pick(100);
    if (k < 50) return symbol();
    if (k < 85) return number();
    if (k < 92) return special();
    if (k < 96) return make_f(chance(50) ? "sin" : "g", symbol());
    return make_power(symbol(), make_int(pick(5) - 2));
  }

  // Any tree: the kinds the parser and the rules build, and a few they do not.
  Expr tree(int depth) {
    if (depth == 0 || chance(25)) return leaf();
    Expr a = tree(depth - 1);
    switch (pick(18)) {
      case 0:
      case 1:
      case 2: return make_plus(a, tree(depth - 1));
      case 3: return make_minus(a, tree(depth - 1));
      case 4:
      case 5:
      case 6: return make_mult(a, tree(depth - 1));
      case 7: return make_mult(a, make_power(tree(depth - 1), make_int(-1)));
      case 8: return make_power(a, number());
      case 9: return make_power(a, tree(depth - 1));
      case 10: return make_power(make_var("e"), tree(depth - 1));
      case 11: return make_sign(a);
      case 12: {
        static const char* const names[] = {"sin", "cos", "abs", "sign", "ln", "g", "sqrt"};
        return make_f(names[pick(7)], a);
      }
      case 13: return make_f("h", make_comma(a, tree(depth - 1)));
      case 14: return chance(50) ? make_eq(a, tree(depth - 1)) : make_blan(a);
      case 15: return chance(50) ? make_comma(a, tree(depth - 1)) : make_index("v", a);
      case 16: return make_opl(a, chance(50) ? ">" : "<", tree(depth - 1));
      default: return make_divide(a, tree(depth - 1));
    }
  }

  // A term of a polynomial-like sum: a coefficient and a few factors from a small pool, so that
  // like terms are frequent.
  Expr pool_term() {
    static const char* const names[] = {"x", "y", "z", "a", "w1", "w2", "w3", "w4"};
    Expr t;
    int factors = pick(3) + (chance(80) ? 1 : 0);
    for (int i = 0; i < factors; ++i) {
      Expr f;
      switch (pick(11)) {
        case 0: f = make_power(make_var(names[pick(8)]), make_int(pick(5) - 1)); break;
        case 9: f = inner_sum(); break;
        case 10: f = make_power(inner_sum(), make_int(pick(4))); break;
        case 1: f = make_f(chance(50) ? "sin" : "cos", make_var(names[pick(4)])); break;
        case 2:
          f = make_power(make_var("e"), make_mult(make_int(pick(3) + 1), make_var("x")));
          break;
        case 3: f = make_power(make_f("sin", make_var("x")), make_int(2)); break;
        case 4: f = make_power(make_var(names[pick(4)]), make_fract(1, 2)); break;
        default: f = make_var(names[pick(8)]);
      }
      t = t ? make_mult(t, f) : f;
    }
    if (!t || chance(40)) {
      Expr c = chance(80) ? make_int(pick(9) - 4) : make_fract(pick(5) + 1, pick(3) + 2);
      t = t ? make_mult(c, t) : c;
    }
    if (chance(3)) t = chance(50) ? special() : make_complex(1, pick(3) - 1);
    if (chance(5)) t = make_sign(t);
    return t;
  }

  // A sum as a factor, as expand leaves them: a few terms of x and y, mostly with positive
  // numbers.
  Expr inner_sum() {
    auto term = [&] {
      Expr t = chance(50) ? make_var("y") : make_mult(make_var("x"), make_var("y"));
      if (chance(30)) return t;
      return make_mult(make_int(chance(90) ? pick(4) + 1 : pick(7) - 3), t);
    };
    Expr s = make_plus(term(), term());
    return chance(30) ? make_plus(s, make_power(make_var("x"), make_int(2))) : s;
  }

  std::vector<Expr> pool_terms(int n) {
    std::vector<Expr> terms;
    for (int i = 0; i < n; ++i) terms.push_back(pool_term());
    return terms;
  }

 private:
  std::mt19937 rng_;
};

Expr chain(const std::vector<Expr>& items, Expr (*join)(Expr, Expr)) {
  Expr e = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) e = join(e, items[i]);
  return e;
}

class DifferentialTest : public testing_support::SimplifierTest {
 protected:
  // Random switches and a few stored values and assumptions, as a user might have set them.
  void random_settings(RandomTrees& random, int stored_percent) {
    ws.store.getvar.clear();
    static const char* const numeric_states[] = {"off", "on", nullptr};
    numeric(numeric_states[random.pick(3)]);
    if (random.chance(25)) ws.store.set_system_value("expand", make_var("on"));
    if (random.chance(20)) ws.store.set_system_value("expandexp", make_var("on"));
    if (!random.chance(stored_percent)) return;
    Expr x = make_var("x");
    Expr y = make_var("y");
    switch (random.pick(7)) {
      case 0: ws.store.set_value(make_plus(make_var("a"), x), make_var("b")); break;
      case 1: ws.store.set_value(make_mult(x, y), make_var("z")); break;
      case 2: ws.store.set_value(make_power(x, make_int(2)), make_var("a")); break;
      case 3: ws.store.set_value(make_f("isreal", x), make_int(1)); break;
      case 4: ws.store.set_value(make_opl(x, ">", make_int(0)), make_int(1)); break;
      case 5: ws.store.set_value(make_f("sin", x), make_var("s")); break;
      default: ws.store.set_value(make_opl(make_var("a"), "<", make_int(0)), make_int(1)); break;
    }
  }

  void expect_same(const Outcome& fast, const Outcome& literal, const std::string& what) {
    bool same =
        fast.fault == literal.fault && (fast.fault != 0 || expr_same(fast.tree, literal.tree));
    EXPECT_TRUE(same) << what << "\n  fast:    " << outcome_text(fast)
                      << "\n  literal: " << outcome_text(literal);
  }

  void compare_reduce(const Expr& e) {
    Outcome literal = outcome_of([&] { return reference::reduce(ws, e); });
    Outcome fast = outcome_of([&] { return reduce(ws, e); });
    expect_same(fast, literal, "reduce " + tree_text(e));
  }

  // add_terms called directly, as the rules of other operations call it.
  void compare_add_terms(const Expr& a, const Expr& b) {
    expect_same(outcome_of([&] { return add_terms(ws, a, b); }),
                outcome_of([&] { return reference::add_terms(ws, a, b); }),
                tree_text(a) + " + " + tree_text(b));
  }

  // The operand as the stage-2 rules receive it: simplified by the first two passes.
  Expr simplified(const Expr& e) {
    return reference::reduce_pass(ws, reference::reduce_pass(ws, e, 1), 2);
  }
};

TEST_F(DifferentialTest, RandomExpressionsUnderRandomSettings) {
  RandomTrees random(20260101u);
  for (int i = 0; i < 4000; ++i) {
    random_settings(random, 30);
    compare_reduce(random.tree(1 + random.pick(5)));
  }
}

// Long sums and products with many like terms, in random order.
TEST_F(DifferentialTest, LongSumsAndProducts) {
  RandomTrees random(20260102u);
  for (int i = 0; i < 400; ++i) {
    random_settings(random, 15);
    std::vector<Expr> terms = random.pool_terms(2 + random.pick(i % 4 == 0 ? 120 : 30));
    compare_reduce(chain(terms, random.chance(60) ? make_plus : make_mult));
  }
}

// A sum or product already sorted, and one more operand: add_terms and multiply_factors called
// directly, as the rules of other operations call them.
TEST_F(DifferentialTest, OneMoreTermOrFactor) {
  RandomTrees random(20260103u);
  for (int i = 0; i < 1500; ++i) {
    random_settings(random, 15);
    bool sum = random.chance(60);
    Expr (*join)(Expr, Expr) = sum ? make_plus : make_mult;
    Expr a = simplified(chain(random.pool_terms(2 + random.pick(25)), join));
    Expr b = simplified(random.chance(70) ? random.pool_term()
                                          : chain(random.pool_terms(2 + random.pick(6)), join));
    std::string what = tree_text(a) + (sum ? " + " : " * ") + tree_text(b);
    if (sum) {
      expect_same(outcome_of([&] { return add_terms(ws, a, b); }),
                  outcome_of([&] { return reference::add_terms(ws, a, b); }), what);
    } else {
      expect_same(outcome_of([&] { return multiply_factors(ws, a, b); }),
                  outcome_of([&] { return reference::multiply_factors(ws, a, b); }), what);
    }
  }
}

// Sums left out of order with alike terms apart, as the rules may leave them, and one more term:
// x - x + a + y x is a + y x, because sorting y x in again with x - x leaves y x alone.
TEST_F(DifferentialTest, OneMoreTermBehindAlikeTerms) {
  const Expr x = make_var("x");
  const Expr y = make_var("y");
  const Expr minus_x = make_mult(make_int(-1), x);
  const Expr sums[] = {make_plus(make_plus(x, minus_x), make_var("a")),
                       make_plus(make_plus(make_plus(x, y), minus_x), make_var("a")),
                       make_plus(make_plus(x, minus_x), make_plus(make_var("a"), make_var("w")))};
  const Expr terms[] = {make_mult(y, x), make_mult(make_var("z"), x), make_var("b"),
                        make_mult(make_int(2), x)};
  for (const Expr& a : sums) {
    for (const Expr& b : terms) {
      compare_add_terms(a, b);
    }
  }
}

// A term alike with one of a sorted sum that ends with terms out of order, as the rules leave
// sums they add to: the sorted terms hold sums as factors too, whose combinations may belong
// elsewhere.
TEST_F(DifferentialTest, AlikeTermInSumEndingOutOfOrder) {
  RandomTrees random(20261216u);
  for (int i = 0; i < 600; ++i) {
    random_settings(random, 0);
    std::vector<Expr> terms = random.pool_terms(2 + random.pick(5));
    for (int k = random.pick(4); k > 0; --k) {
      terms.push_back(
          make_mult(random.chance(50) ? make_var("x") : make_var("z"), random.inner_sum()));
    }
    Expr sorted = simplified(chain(terms, make_plus));
    std::vector<Expr> elements;
    Expr rest = sorted;
    for (; rest.is(ExprKind::plus); rest = rest.left()) elements.push_back(rest.right());
    elements.push_back(rest);
    // one or two terms joined behind without sorting
    Expr value = sorted;
    for (int k = 1 + random.pick(2); k > 0; --k) {
      Expr t = random.chance(50) ? elements[random.pick(static_cast<int>(elements.size()))]
                                 : simplified(random.pool_term());
      value = make_plus(value, t);
    }
    const Expr& like = elements[random.pick(static_cast<int>(elements.size()))];
    static const double multiples[] = {1, 2, 3, -1};
    Expr b = simplified(make_mult(make_int(multiples[random.pick(4)]), like));
    compare_add_terms(value, b);
  }
}

// Sums the rules left out of order and one more term: the rules sort the new term in again
// with the terms before it wherever a term does not follow it, and what that leaves (one term
// or more) decides how the later terms are added. The terms are positive and of one shape but
// for a sum factor whose doubling makes it alike with another (x (2 y + 2 x y) twice is
// x (4 y + 4 x y)), or plain terms that cancel.
TEST_F(DifferentialTest, TermsSortedInAgainOutOfOrder) {
  RandomTrees random(20261217u);
  Expr x = make_var("x");
  Expr y = make_var("y");
  auto scaled_sum = [&](int k) {
    Expr first = k == 1 ? y : make_mult(make_int(k), y);
    Expr second = k == 1 ? make_mult(x, y) : make_mult(make_mult(make_int(k), x), y);
    return make_plus(first, second);
  };
  // k x + (k a + k b) y: a sum within a sum, which the number goes into as well
  auto nested_sum = [&](int k) {
    auto times_k = [&](Expr e) { return k == 1 ? e : make_mult(make_int(k), e); };
    Expr inner = make_plus(times_k(make_var("a")), times_k(make_var("b")));
    return make_plus(times_k(x), make_mult(inner, y));
  };
  auto positive_term = [&] {
    int k = 1 << random.pick(3);
    Expr sum = random.chance(25) ? nested_sum(k) : scaled_sum(k);
    switch (random.pick(6)) {
      case 0: return sum;
      case 1: return make_mult(make_power(x, make_int(2)), sum);
      case 2: return make_mult(make_mult(make_int(2), x), sum);
      case 3: return random.chance(50) ? x : make_mult(make_int(3), x);
      default: return make_mult(x, sum);
    }
  };
  auto cancelling_term = [&] {
    static const char* const names[] = {"x", "a", "w", "z"};
    Expr t = random.chance(15) ? make_mult(y, x) : make_var(names[random.pick(4)]);
    return random.chance(50) ? t : make_mult(make_int(random.chance(80) ? -1 : 2), t);
  };
  // what the new term is sorted in again with becomes one term: x (8 y + 8 x y)
  auto x_times = [&](int k) { return make_mult(x, scaled_sum(k)); };
  auto x_times_nested = [&](int k) { return make_mult(x, nested_sum(k)); };
  const std::pair<std::vector<Expr>, Expr> fixed[] = {
      {{x_times(1), x_times(1), x_times(4)}, x_times(2)},
      {{x_times_nested(1), x_times_nested(1), x_times_nested(4)}, x_times_nested(2)},
      {{x_times(2), x_times(2), x_times(4), x, x_times(4)}, x_times(4)},
      // a + 2 x y: the terms before 2 x y cancel as it is sorted in again with them
      {{make_mult(make_int(-1), y), y, make_var("a"), make_mult(x, y)}, make_mult(x, y)}};
  for (const auto& [terms, b] : fixed) {
    Expr value = chain(terms, make_plus);
    compare_add_terms(value, b);
  }
  for (int i = 0; i < 2000; ++i) {
    auto term = [&] { return i % 2 == 0 ? positive_term() : cancelling_term(); };
    std::vector<Expr> terms;
    for (int k = 2 + random.pick(6); k > 0; --k) terms.push_back(term());
    Expr value = chain(terms, make_plus);
    Expr b = term();
    compare_add_terms(value, b);
  }
  // A sum added term by term to one kept sorted: what each term leaves (alike terms apart,
  // terms moved, terms out of order) decides how the next one is added. In the fixed case a
  // doubled term becomes alike with one behind it, which changes how later ones are added.
  auto two_x_times = [&](int k) { return make_mult(make_mult(make_int(2), x), scaled_sum(k)); };
  Expr three_x = make_mult(make_int(3), x);
  compare_add_terms(chain({two_x_times(1), two_x_times(4), two_x_times(4)}, make_plus),
                    chain({two_x_times(1), x_times(1), three_x, two_x_times(4), three_x,
                           two_x_times(1), x_times(1), x_times(1), two_x_times(4)},
                          make_plus));
  for (int i = 0; i < 1500; ++i) {
    auto term = [&] { return i % 3 != 0 ? positive_term() : cancelling_term(); };
    std::vector<Expr> terms;
    for (int k = 2 + random.pick(12); k > 0; --k) terms.push_back(term());
    std::vector<Expr> more;
    for (int k = 2 + random.pick(8); k > 0; --k) {
      // often a copy of a term already there, whose doubling may belong elsewhere
      more.push_back(random.chance(40) ? terms[random.pick(static_cast<int>(terms.size()))]
                                       : term());
    }
    compare_add_terms(chain(terms, make_plus), chain(more, make_plus));
  }
}

// y1 + a y1 + y2 + a y2 + ...: each a yk follows the sum only through its last factor, which
// makes the rules sort the whole sum again.
TEST_F(DifferentialTest, TermsFollowedByTheirMultiples) {
  RandomTrees random(20260104u);
  for (int n = 2; n <= 24; n += 2) {
    std::vector<Expr> terms;
    for (int k = 0; k < n; ++k) {
      Expr y = make_var("y" + std::to_string(k));
      terms.push_back(y);
      terms.push_back(make_mult(random.chance(50) ? make_var("a") : make_int(k + 2), y));
    }
    compare_reduce(chain(terms, make_plus));
    std::shuffle(terms.begin(), terms.end(), random.engine());
    compare_reduce(chain(terms, make_plus));
  }
}

// Terms with a sum as their last factor, alike but for that sum: the rules add the two sums,
// which combine into one term when their terms cancel.
TEST_F(DifferentialTest, TermsWithSumsAsFactors) {
  RandomTrees random(20261215u);
  auto small_sum = [&] {
    auto term = [&](Expr t) {
      int c = random.pick(5) - 2;
      return c == 1 ? t : make_mult(make_int(c == 0 ? 3 : c), t);
    };
    Expr s = make_plus(term(make_var("y")), term(make_mult(make_var("x"), make_var("y"))));
    return random.chance(30) ? make_plus(s, term(make_power(make_var("y"), make_int(2)))) : s;
  };
  const Expr fronts[] = {make_var("x"), make_power(make_var("x"), make_int(2)),
                         make_mult(make_int(2), make_var("x")), make_var("z")};
  for (int i = 0; i < 400; ++i) {
    random_settings(random, 5);
    std::vector<Expr> terms;
    int n = 2 + random.pick(12);
    for (int k = 0; k < n; ++k) {
      Expr sum = random.chance(20) ? make_power(small_sum(), make_int(2)) : small_sum();
      terms.push_back(random.chance(15) ? sum : make_mult(fronts[random.pick(4)], sum));
    }
    compare_reduce(chain(terms, make_plus));
  }
  // A number times a sum, added to that very sum or to a sum that begins with it: the rules
  // read the whole sum before it as one term.
  for (int i = 0; i < 100; ++i) {
    Expr front = reduce(ws, chain(random.pool_terms(2 + random.pick(4)), make_plus));
    Expr more = reduce(ws, make_plus(front, random.pool_term()));
    Expr b = make_mult(make_int(1 + random.pick(3)), front);
    for (const Expr& a : {front, more}) {
      compare_add_terms(a, b);
    }
  }
}

// With the expand switch on, a product of sums is multiplied out into a plain sum whose terms
// may be sums themselves; such sums added to each other and to one more term, and sums of
// such products simplified whole.
TEST_F(DifferentialTest, SumsHoldingMultipliedOutProducts) {
  RandomTrees random(20261215u);
  // Terms inside that are alike with each other, or that the new term cancels.
  Expr x = make_var("x");
  Expr y = make_var("y");
  Expr z = make_var("z");
  Expr two_x = make_mult(make_int(2), x);
  const std::pair<Expr, Expr> fixed[] = {
      {make_plus(z, make_plus(x, two_x)), x},
      {make_plus(z, make_plus(x, y)), make_mult(make_int(-1), y)},
      {make_plus(make_plus(z, make_plus(x, y)), make_var("w")), two_x},
      {make_plus(make_plus(make_var("a"), make_plus(y, two_x)), z), x}};
  for (const auto& [a, b] : fixed) {
    compare_add_terms(a, b);
  }
  auto small_sum = [&] { return chain(random.pool_terms(2 + random.pick(3)), make_plus); };
  for (int i = 0; i < 400; ++i) {
    random_settings(random, 5);
    ws.store.set_system_value("expand", make_var("on"));
    Expr p = make_mult(small_sum(), small_sum());
    Expr q = make_mult(small_sum(), random.chance(70) ? small_sum() : random.pool_term());
    Expr t = random.pool_term();
    compare_reduce(make_plus(make_plus(p, q), t));
    Expr sp = simplified(p);
    Expr sq = simplified(q);
    Expr st = simplified(t);
    // a term alike with one inside a sum of sp, or cancelling it
    std::vector<Expr> inside;
    std::function<void(const Expr&)> collect = [&](const Expr& e) {
      if (!e.is(ExprKind::plus)) {
        inside.push_back(e);
        return;
      }
      collect(e.left());
      collect(e.right());
    };
    collect(sp);
    static const double multiples[] = {-1, 1, 2, -2};
    Expr alike = simplified(make_mult(make_int(multiples[random.pick(4)]),
                                      inside[random.pick(static_cast<int>(inside.size()))]));
    for (const auto& [a, b] :
         {std::pair(sp, sq), std::pair(sq, sp), std::pair(sp, st), std::pair(sp, alike)}) {
      compare_add_terms(a, b);
    }
  }
}

// expand as the command applies it, reduced: the collected terms against expand_step's tree.
TEST_F(DifferentialTest, ExpandedPowers) {
  RandomTrees random(20260105u);
  const char* const operands[] = {"x", "y", "a", "pi", "e", "1", "2", "-3", "7"};
  auto operand = [&] {
    std::string name = operands[random.pick(9)];
    if (name[0] == '-' || (name[0] >= '0' && name[0] <= '9')) return make_int(std::stod(name));
    return make_var(name);
  };
  for (int i = 0; i < 300; ++i) {
    random_settings(random, 10);
    Expr base =
        random.chance(70) ? make_plus(operand(), operand()) : make_minus(operand(), operand());
    if (random.chance(10)) base = make_plus(base, operand());
    Expr exponent = random.chance(90) ? make_int(random.pick(11)) : random.number();
    Expr e = reference::reduce(ws, make_power(base, exponent));
    expect_same(outcome_of([&] { return reduce(ws, expand_collected(ws, e)); }),
                outcome_of([&] { return reference::reduce(ws, expand_step(e)); }),
                "expand " + tree_text(e));
  }
}

// Powers of sums of three terms, expanded once and again with the expand switch off and on:
// the results hold sums as factors, and squares of sums, which the sorted sums take in.
TEST_F(DifferentialTest, ExpandedPowersOfThreeTerms) {
  RandomTrees random(20261213u);
  const char* const operands[] = {"x", "y", "z", "a", "1", "2", "-1", "3"};
  auto operand = [&] {
    std::string name = operands[random.pick(8)];
    if (name[0] == '-' || (name[0] >= '0' && name[0] <= '9')) return make_int(std::stod(name));
    return make_var(name);
  };
  // Two that leave sums out of order, and terms alike with a term of such a sum.
  Expr x = make_var("x");
  Expr fixed[] = {
      make_power(make_plus(make_plus(make_var("w"), x), make_int(3)), make_int(6)),
      make_power(make_plus(make_plus(make_var("z"), make_int(2)), make_power(x, make_int(2))),
                 make_int(7))};
  for (int i = 0; i < 124; ++i) {
    random_settings(random, 5);
    ws.store.set_system_value("expand", make_var(random.chance(50) ? "on" : "off"));
    Expr base = make_plus(make_plus(operand(), operand()), operand());
    Expr power = make_power(base, make_int(2 + random.pick(5)));
    if (i >= 120) {
      ws.store.set_system_value("expand", make_var(i % 2 == 0 ? "on" : "off"));
      power = fixed[(i - 120) / 2];
    }
    Expr e = reference::reduce(ws, power);
    for (int step = 0; step < 2; ++step) {
      Outcome literal = outcome_of([&] { return reference::reduce(ws, expand_step(e)); });
      expect_same(outcome_of([&] { return reduce(ws, expand_collected(ws, e)); }), literal,
                  "expand " + tree_text(e));
      if (literal.fault != 0) break;
      e = literal.tree;
    }
  }
}

// Powers of longer sums of positive monomials, and of two-term sums of them, collected without
// expand_step's tree: the result is the literal one, with the expand switch off and on, and is
// taken for nearly every such power (not left to expand_step).
TEST_F(DifferentialTest, ExpandedPowersOfMonomialSums) {
  RandomTrees random(20261214u);
  Expr x = make_var("x");
  Expr y = make_var("y");
  const Expr pool[] = {x,
                       y,
                       make_var("z"),
                       make_var("a"),
                       make_int(1),
                       make_int(3),
                       make_mult(make_int(2), x),
                       make_power(x, make_int(2)),
                       make_mult(x, y),
                       make_mult(make_int(3), make_power(y, make_int(2))),
                       make_power(make_mult(x, y), make_int(2))};
  int collected = 0;
  const int cases = 160;
  for (int i = 0; i < cases; ++i) {
    random_settings(random, 0);
    ws.store.set_system_value("expand", make_var(random.chance(50) ? "on" : "off"));
    int terms = 2 + random.pick(4);
    Expr base = pool[random.pick(11)];
    for (int k = 1; k < terms; ++k) base = make_plus(base, pool[random.pick(11)]);
    int n = 3 + random.pick(terms <= 3 ? 5 : 3);
    Expr e = reference::reduce(ws, make_power(base, make_int(n)));
    Outcome fast = outcome_of([&] {
      std::optional<Expr> reduced = reduced_multinomial_expansion(ws, e);
      if (reduced) ++collected;
      return reduced ? *reduced : reduce(ws, expand_step(e));
    });
    // The rules read one by one take long on the larger trees; the fast rules stand in there.
    Outcome literal = outcome_of([&] {
      return n <= 5 ? reference::reduce(ws, expand_step(e)) : reduce(ws, expand_step(e));
    });
    expect_same(fast, literal, "expand " + tree_text(e));
  }
  EXPECT_GT(collected, cases * 3 / 4);
}

// Any other argument of expand is expanded step by step.
TEST_F(DifferentialTest, ExpandedExpressions) {
  RandomTrees random(20260106u);
  for (int i = 0; i < 1000; ++i) {
    random_settings(random, 10);
    Expr e = reference::reduce(ws, random.tree(1 + random.pick(4)));
    expect_same(outcome_of([&] { return reduce(ws, expand_collected(ws, e)); }),
                outcome_of([&] { return reference::reduce(ws, expand_step(e)); }),
                "expand " + tree_text(e));
  }
}

}  // namespace
}  // namespace qv
