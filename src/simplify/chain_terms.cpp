// Why sums of positive terms may stand among the factors of an orderly term (x^2 (4 y + 4 x y),
// (2 y + 2 x y)^2, the terms expand leaves behind). The order compares two products factor by
// factor from the last one, two sums term by term from the last one, and a power of a sum
// where its sum would stand: an order made of lexicographic orders of orders that are strict
// and total, so it is strict and total too. The sum rules combine two terms only when they are
// alike (their keys are equal), or by adding what is left of two products with the same last
// factor, or the same factors before it, when that addition gives a single term. Adding two
// different factors never does: positive terms never cancel, so the sum keeps at least two
// terms. A sum with a negative term could (x (y - w) + x w is x y), so it is not taken in.
#include "simplify/chain_terms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/faults.h"
#include "simplify/numbers.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr std::size_t kNumberKey = 0x6e756d626572ULL;
constexpr std::size_t kFactorSeed = 0x666163746f72ULL;
constexpr std::size_t kSumSeed = 0x73756d73ULL;
constexpr std::size_t kTermSeed = 0x7465726d73ULL;

std::size_t mix(std::size_t h, std::size_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool special_symbol(const Expr& e) {
  if (!e.is(K::var)) return false;
  const std::string& n = e.name();
  return n == "inf" || n == "c_inf" || n == "undefined" || n == "discont" || n == "zero";
}

// An int or fract the order compares by its value; complex numbers have no order among
// themselves, and huge values are infinities in disguise.
bool real_number(const Expr& e) {
  if (e.is(K::int_)) return std::isfinite(e.value()) && std::fabs(e.value()) <= kInfinityLimit;
  if (e.is(K::fract)) return std::isfinite(e.num()) && std::isfinite(e.den()) && e.den() != 0;
  return false;
}

bool orderly_expression(const Expr& e);
bool positive_sum(const Expr& e);

// The exponent of a square, cube, ... of a sum.
bool whole_power(const Expr& exponent) {
  if (!exponent.is(K::int_)) return false;
  double v = exponent.value();
  return v >= 2 && v <= kInfinityLimit && std::floor(v) == v;
}

// A factor that is neither a number nor a product; a sum of positive terms only where
// sums_allowed (in terms of a sum, not in the factors a product chain holds: a number times a
// sum is multiplied out).
bool plain_factor(const Expr& e, bool sums_allowed) {
  DepthGuard guard;
  switch (e.kind()) {
    case K::plus: return sums_allowed && positive_sum(e);
    case K::var: return !special_symbol(e);
    case K::f: return !e.arg().is(K::comma) && orderly_expression(e.arg());
    case K::power: {
      const Expr& base = e.left();
      const Expr& exponent = e.right();
      // e^y is placed after y itself; a call as y would sort on both sides of other calls.
      if (base.is_var("e")) return !exponent.is(K::f) && orderly_expression(exponent);
      // b^y is placed with its base b, and after y: only a number as y agrees with both.
      if (base.is(K::plus)) return positive_sum(base) && whole_power(exponent);
      bool base_ok =
          base.is(K::var) ? !special_symbol(base) : base.is(K::f) && plain_factor(base, false);
      return base_ok && real_number(exponent);
    }
    default: return false;
  }
}

// A number, a plain factor, or a left-nested product of plain factors after one number.
bool term_shape(const Expr& e, bool sums_allowed) {
  if (real_number(e)) return true;
  if (e.is(K::plus)) return false;
  Expr rest = e;
  while (rest.is(K::mult)) {
    if (!plain_factor(rest.right(), sums_allowed)) return false;
    rest = rest.left();
  }
  if (rest.get() == e.get()) return plain_factor(e, sums_allowed);
  return plain_factor(rest, sums_allowed) || (real_number(rest) && !rest.is_int(0));
}

bool positive_number(const Expr& e) {
  return real_number(e) && (e.is(K::int_) ? e.value() > 0 : e.num() / e.den() > 0);
}

// A term with a positive number in front, or none.
bool positive_term(const Expr& t) {
  Expr first = t;
  while (first.is(K::mult)) first = first.left();
  return !first.is_number() || positive_number(first);
}

// A term or a left-nested sum of terms; with `positive`, terms with a positive number in front
// or none, which may hold such sums themselves.
bool sum_of_terms(const Expr& e, bool positive) {
  auto fits = [&](const Expr& t) {
    return !t.is(K::plus) && term_shape(t, positive) && (!positive || positive_term(t));
  };
  Expr rest = e;
  while (rest.is(K::plus)) {
    if (!fits(rest.right())) return false;
    rest = rest.left();
  }
  return fits(rest);
}

// What a test found about a tree, kept on its node: each test has a bit for "tested" and one
// for the answer. Terms holding sums are tested again and again as sums are built.
enum Fact : std::uint8_t {
  kPositiveSumTested = 1,
  kPositiveSum = 2,
  kOrderlyExpressionTested = 4,
  kOrderlyExpression = 8,
  kOrderlyTermTested = 16,
  kOrderlyTerm = 32,
};

bool remembered(const Expr& e, std::uint8_t tested, std::uint8_t holds, bool (*test)(const Expr&)) {
  std::uint8_t facts = e.facts();
  if ((facts & tested) != 0) return (facts & holds) != 0;
  bool answer = test(e);
  e.add_facts(static_cast<std::uint8_t>(tested | (answer ? holds : 0)));
  return answer;
}

// A sum as a factor or as the base of a whole power.
bool positive_sum(const Expr& e) {
  return remembered(e, kPositiveSumTested, kPositiveSum,
                    [](const Expr& s) { return sum_of_terms(s, true); });
}

// An argument of a call or an exponent of e.
bool orderly_expression(const Expr& e) {
  return remembered(e, kOrderlyExpressionTested, kOrderlyExpression,
                    [](const Expr& s) { return sum_of_terms(s, false); });
}

}  // namespace

bool orderly_term(const Expr& t) {
  return remembered(t, kOrderlyTermTested, kOrderlyTerm, [](const Expr& e) {
    // n (a + b): the sum rules take n times a sum that the sum before it equals as alike with it
    bool number_times_sum = e.is(K::mult) && e.left().is_number() && e.right().is(K::plus);
    return term_shape(e, true) && !e.is_int(0) && !number_times_sum;
  });
}

bool orderly_factor(const Expr& f) {
  if (real_number(f)) return !f.is_int(0) && !f.is_int(1);
  return plain_factor(f, false);
}

bool positive_orderly_term(const Expr& t) { return orderly_term(t) && positive_term(t); }

// Adding b to t1 + t2 + ... tries b against the terms one by one; b combines with at most one
// of them (no two are alike), and the combination and the other terms have different keys, so
// they do not combine again: with nothing to cancel, two terms or more remain.
bool lasting_sum(const Expr& e) {
  if (!e.is(K::plus)) return false;
  std::vector<std::size_t> keys;
  auto new_positive_term = [&](const Expr& t) {
    if (t.is(K::plus) || !positive_orderly_term(t)) return false;
    std::size_t key = term_key(t);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return false;
    keys.push_back(key);
    return true;
  };
  Expr rest = e;
  while (rest.is(K::plus)) {
    if (!new_positive_term(rest.right())) return false;
    rest = rest.left();
  }
  return new_positive_term(rest);
}

bool no_lasting_sum(const Expr&) { return false; }

std::size_t term_key(const Expr& t) {
  std::size_t key = kNumberKey;
  Expr rest = t;
  while (rest.is(K::mult)) {
    if (!rest.right().is_number()) key = mix(key, rest.right().hash());
    rest = rest.left();
  }
  if (!rest.is_number()) key = mix(key, rest.hash());
  return key;
}

namespace {

std::size_t shape_of_term(const Expr& t);

// A factor as combining its term with alike terms may leave it: a number taken into a sum (or
// the base of a power) multiplies the numbers of its terms, and of the sums within them, and
// may move the sum among the factors and the terms within it. So a sum counts as the shapes
// of its terms, in any order.
std::size_t factor_shape(const Expr& f) {
  DepthGuard guard;
  const Expr& sum = f.is(K::power) ? f.left() : f;
  if (!sum.is(K::plus)) return f.hash();
  std::size_t terms = kSumSeed;
  Expr rest = sum;
  while (rest.is(K::plus)) {
    terms += mix(kTermSeed, shape_of_term(rest.right()));
    rest = rest.left();
  }
  terms += mix(kTermSeed, shape_of_term(rest));
  return f.is(K::power) ? mix(terms, f.right().hash()) : terms;
}

// A term's factors but numbers, as factor_shape sees them, in any order.
std::size_t shape_of_term(const Expr& t) {
  std::size_t key = kNumberKey;
  Expr rest = t;
  while (rest.is(K::mult)) {
    if (!rest.right().is_number()) key += mix(kFactorSeed, factor_shape(rest.right()));
    rest = rest.left();
  }
  if (!rest.is_number()) key += mix(kFactorSeed, factor_shape(rest));
  return key;
}

}  // namespace

std::size_t unchanging_factors_key(const Expr& t) {
  if (!positive_term(t)) return 0;
  std::size_t key = shape_of_term(t);
  return key == 0 ? 1 : key;
}

std::size_t factor_key(const Expr& f) {
  if (f.is_number()) return kNumberKey;
  return mix(kFactorSeed, f.is(K::power) ? f.left().hash() : f.hash());
}

}  // namespace qv
