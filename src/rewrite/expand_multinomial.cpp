// Why the values below are reduce's. Write E for expand_step and P for the power's base. For
// n > 2, E(P^n) is E(S R) with S = E(P^2) and R = E(P^(n-2)), distributed: a sum shaped like S
// whose i-th term is a sum shaped like R, each of R's terms t replaced by Fi E(t), where Fi is
// E of S's i-th term. R is built the same way, so the tree is a sum shaped like S, each term a
// sum shaped like S, and so on for n/2 - 1 levels, then shaped like P (n odd) or S (n even);
// the product at the end of the path i1, i2, ..., last is Fi1 E(Fi2 E(Fi3 ... E(last))).
//
// Reduce's passes work bottom up (a node's result is made from its parts' results), so each
// subtree has a value of its own. When P's terms are positive monomials in plain operands, every
// Fi is such a monomial or a sum of them, and E(Fi2 E(Fi3 ...)) is the sum of the products of
// monomials that multiplying out gives. Such a product simplifies to the same monomial in any
// order, and positive monomials add up to the same sorted sum in any order and bracketing (they
// never cancel, and with every coefficient below 2^53 every partial sum is exact). So the value
// of E(Fi2 E(Fi3 ... E(last))) depends only on which terms were chosen below the top, not on
// their order, and neither does the value of any subtree below the top level: it is the value of
// a subtree with the same choice at the top and the same multiset of choices beneath, computed
// once. That is a few thousand sums where the tree has millions of products; every one of them
// is made by the rules themselves, only once.
#include "rewrite/expand_multinomial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "rewrite/expand_step.h"
#include "rewrite/plain_operand.h"
#include "simplify/reduce.h"
#include "simplify/remembered.h"
#include "simplify/sorted_chain.h"
#include "simplify/sums.h"

namespace qv {
namespace {

using K = ExprKind;

constexpr long double kExactWhole = 9007199254740992.0L;  // 2^53

// A product of plain operands and of whole powers (2 and up) of such products, with no number
// below 1 in it.
bool positive_monomial(const Workspace& ws, const Expr& t) {
  if (t.is(K::mult)) return positive_monomial(ws, t.left()) && positive_monomial(ws, t.right());
  if (t.is(K::power)) {
    const Expr& k = t.right();
    return k.is(K::int_) && k.value() >= 2 && k.value() <= 1000 &&
           std::floor(k.value()) == k.value() && positive_monomial(ws, t.left());
  }
  return plain_operand(ws, t) && !(t.is(K::int_) && t.value() < 0);
}

// The number a positive monomial's factors multiply to, symbols counting as 1.
long double magnitude(const Expr& t) {
  if (t.is(K::mult)) return magnitude(t.left()) * magnitude(t.right());
  if (t.is(K::power))
    return std::pow(magnitude(t.left()), static_cast<long double>(t.right().value()));
  if (t.is(K::int_)) return static_cast<long double>(t.value());
  return 1.0L;
}

// The terms of a sum made of plus nodes, left to right; false when a difference is among them,
// since expand_step distributes over differences too.
bool sum_terms(const Expr& e, std::vector<Expr>& terms) {
  if (e.is(K::plus)) return sum_terms(e.left(), terms) && sum_terms(e.right(), terms);
  if (e.is(K::minus)) return false;
  terms.push_back(e);
  return true;
}

// A positive monomial, or a sum of them.
bool monomial_sum(const Workspace& ws, const Expr& e) {
  std::vector<Expr> terms;
  if (!sum_terms(e, terms)) return false;
  return std::all_of(terms.begin(), terms.end(),
                     [&](const Expr& t) { return positive_monomial(ws, t); });
}

// The stage-2 value of a sum shaped like `shape` (its plus nodes) whose k-th term, counted from
// the left, has the value term_value(k), as combine_chain makes it for a sum whose parts were
// simplified first: the terms along the left spine added one after the other, a term that is a
// sum itself simplified on its own first.
Expr shaped_sum(Workspace& ws, const Expr& shape,
                const std::function<Expr(std::size_t)>& term_value, std::size_t& next) {
  std::vector<Expr> spine;
  Expr node = shape;
  while (node.is(K::plus)) {
    spine.push_back(node);
    node = node.left();
  }
  if (spine.empty()) return term_value(next++);
  SortedChain chain(ws, sum_chain_rules());
  chain.start(term_value(next++));
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    chain.add(shaped_sum(ws, it->right(), term_value, next));
  }
  return chain.result();
}

Expr shaped_sum(Workspace& ws, const Expr& shape,
                const std::function<Expr(std::size_t)>& term_value) {
  std::size_t next = 0;
  return shaped_sum(ws, shape, term_value, next);
}

class MultinomialExpansion {
 public:
  MultinomialExpansion(Workspace& ws, Expr square, std::vector<Expr> expanded, Expr bottom,
                       std::vector<Expr> bottom_terms, int levels)
      : ws_(ws),
        square_(std::move(square)),
        expanded_(std::move(expanded)),
        bottom_(std::move(bottom)),
        bottom_terms_(std::move(bottom_terms)),
        levels_(levels) {}

  // The stage-2 value of the whole tree.
  Expr value() {
    return shaped_sum(ws_, square_, [&](std::size_t i) { return subtree(i, {}); });
  }

 private:
  // E(Fq1 E(Fq2 ... E(last))), q sorted: the tree of one order of those choices.
  const Expr& multiplied_out(const std::vector<std::size_t>& q, std::size_t last) {
    std::vector<std::size_t> key = q;
    key.push_back(last);
    auto found = multiplied_out_.find(key);
    if (found != multiplied_out_.end()) return found->second;
    Expr tree;
    if (q.empty()) {
      tree = expand_step(bottom_terms_[last]);
    } else {
      std::vector<std::size_t> rest(q.begin() + 1, q.end());
      tree = expand_step(make_mult(expanded_[q.front()], multiplied_out(rest, last)));
    }
    return multiplied_out_.emplace(std::move(key), std::move(tree)).first->second;
  }

  // The value of the subtree reached by choosing `top` at the top level and the multiset
  // `below` (sorted) beneath it.
  Expr subtree(std::size_t top, const std::vector<std::size_t>& below) {
    std::vector<std::size_t> key = below;
    key.push_back(top);
    auto found = subtrees_.find(key);
    if (found != subtrees_.end()) return found->second;
    Expr value;
    if (static_cast<int>(below.size()) + 1 == levels_) {
      value = shaped_sum(ws_, bottom_, [&](std::size_t last) {
        return simplified(make_mult(expanded_[top], multiplied_out(below, last)));
      });
    } else {
      value = shaped_sum(ws_, square_, [&](std::size_t j) {
        std::vector<std::size_t> deeper = below;
        deeper.insert(std::upper_bound(deeper.begin(), deeper.end(), j), j);
        return subtree(top, deeper);
      });
    }
    subtrees_.emplace(std::move(key), value);
    return value;
  }

  // The first two passes, as reduce makes them.
  Expr simplified(const Expr& e) {
    Remembered::write_stage(ws_, 1);
    Expr normal = reduce_pass(ws_, e, 1);
    Remembered::write_stage(ws_, 2);
    return reduce_pass(ws_, normal, 2);
  }

  Workspace& ws_;
  Expr square_;
  std::vector<Expr> expanded_;  // E of each of the square's terms
  Expr bottom_;                 // the base (n odd) or the square (n even)
  std::vector<Expr> bottom_terms_;
  int levels_;  // the choices of a square's term on a path from the top
  std::map<std::vector<std::size_t>, Expr> multiplied_out_;
  std::map<std::vector<std::size_t>, Expr> subtrees_;
};

}  // namespace

std::optional<Expr> reduced_multinomial_expansion(Workspace& ws, const Expr& e) {
  if (!rules_only(ws) || !e.is(K::power) || !e.right().is(K::int_)) return std::nullopt;
  double n = e.right().value();
  if (!(n >= 3) || n > 1000 || std::floor(n) != n) return std::nullopt;
  const Expr& base = e.left();
  std::vector<Expr> base_terms;
  if (!base.is(K::plus) || !sum_terms(base, base_terms)) return std::nullopt;
  long double total = 0;
  for (const Expr& t : base_terms) {
    if (!positive_monomial(ws, t)) return std::nullopt;
    total += magnitude(t);
  }
  if (!(std::pow(total, static_cast<long double>(n)) < kExactWhole)) return std::nullopt;

  check_power_products_fit(n);
  Expr square = expand_step(make_power(base, make_int(2)));
  std::vector<Expr> square_terms;
  if (!sum_terms(square, square_terms)) return std::nullopt;
  std::vector<Expr> expanded;
  for (const Expr& t : square_terms) {
    expanded.push_back(expand_step(t));
    if (!monomial_sum(ws, expanded.back())) return std::nullopt;
  }
  bool odd = static_cast<long long>(n) % 2 == 1;
  int levels = static_cast<int>(odd ? (n - 1) / 2 : (n - 2) / 2);
  MultinomialExpansion expansion(ws, square, expanded, odd ? base : square,
                                 odd ? base_terms : square_terms, levels);
  Expr value = expansion.value();
  Remembered::write_stage(ws, 3);
  Expr result = reduce_pass(ws, value, 3);
  // The command reduces its result once more; keep only a result that this leaves alone.
  if (!expr_same(reduce(ws, result), result)) return std::nullopt;
  return result;
}

}  // namespace qv
