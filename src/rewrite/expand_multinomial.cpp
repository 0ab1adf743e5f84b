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
// order, and positive monomials add up to the same sorted sum in any order and bracketing (see
// monomial_sums.cpp), so the value of E(Fi2 E(Fi3 ... E(last))) is the sorted sum of the
// monomials of Fi2 Fi3 ... last multiplied out, whatever the order of the choices. Hence the
// value of a subtree below the top level depends only on the choice at the top and the multiset
// of choices beneath it, and is computed once: a few thousand sums where the tree has millions
// of products.
//
// The product at the end of a path is Fi1's value times that sorted sum. With the expand switch
// on and Fi1 one monomial m, the product rules distribute m over the sum's terms, each product
// canonical, joined by plain sums in the sum's order, which the order of monomials keeps sorted
// (it compares their symbols' exponents from the last symbol, so multiplying by m keeps it); the
// result is again a sorted sum of monomials. With Fi1 a sum, they distribute it over the terms
// the same way, each product a sum shaped like Fi1 (see MonomialSums::distribute), which the
// sum rules then add up. With the switch off the product rules make the product. A subtree
// whose terms' values are all sorted sums of monomials is their sum as monomials; any other is
// added up by the sum rules.
#include "rewrite/expand_multinomial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rewrite/expand_step.h"
#include "rewrite/monomial_sums.h"
#include "rewrite/plain_operand.h"
#include "simplify/product_rules.h"
#include "simplify/reduce.h"
#include "simplify/remembered.h"
#include "simplify/sorted_chain.h"
#include "simplify/sums.h"

namespace qv {
namespace {

using K = ExprKind;

constexpr long double kExactWhole = 9007199254740992.0L;  // 2^53
// Beyond this many kept terms (some hundreds of megabytes) the expansion is left to expand_step,
// whose tree the expression memory bounds.
constexpr double kKeptTerms = 2e7;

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
  if (t.is(K::power)) {
    return std::pow(magnitude(t.left()), static_cast<long double>(t.right().value()));
  }
  if (t.is(K::int_)) return static_cast<long double>(t.value());
  return 1.0L;
}

// The symbols of a positive monomial, added to `symbols` once each; its degree.
long long symbols_and_degree(const Expr& t, std::vector<std::string>& symbols) {
  if (t.is(K::mult)) {
    return symbols_and_degree(t.left(), symbols) + symbols_and_degree(t.right(), symbols);
  }
  if (t.is(K::power)) {
    return symbols_and_degree(t.left(), symbols) * static_cast<long long>(t.right().value());
  }
  if (!t.is(K::var)) return 0;
  if (std::find(symbols.begin(), symbols.end(), t.name()) == symbols.end()) {
    symbols.push_back(t.name());
  }
  return 1;
}

// How many terms the subtrees' values may hold together, at most: a value for every choice at
// the top and multiset of k choices beneath (k < levels) from `choices`, each no longer than
// the monomials in `symbols` up to `degree`.
double kept_terms(std::size_t choices, int levels, std::size_t symbols, double degree) {
  auto binomial = [](double n, double k) {
    double b = 1;
    for (double i = 1; i <= k; ++i) b = b * (n - k + i) / i;
    return b;
  };
  double k = static_cast<double>(choices);
  double subtrees = 0;
  for (int d = 0; d < levels; ++d) subtrees += k * binomial(d + k - 1, k - 1);
  return subtrees * binomial(degree + static_cast<double>(symbols), static_cast<double>(symbols));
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

// Choices on a path, as the key of what was computed for them.
using Choices = std::vector<std::size_t>;

// The choices followed by one more, the key of its own table.
Choices with(const Choices& choices, std::size_t more) {
  Choices key = choices;
  key.push_back(more);
  return key;
}

struct ChoicesHash {
  std::size_t operator()(const Choices& choices) const {
    std::size_t h = choices.size();
    for (std::size_t c : choices) h = (h ^ c) * 0x100000001b3ULL;
    return h;
  }
};

// A stage-2 value: its tree, or the monomials of a value that is a sorted sum of positive
// monomials (or both).
struct Value {
  Expr tree;
  std::shared_ptr<const Monomials> monomials;
};

class MultinomialExpansion {
 public:
  // `tops` holds the values of the square's expanded terms, `bottoms` those of the bottom's
  // terms expanded, every one of them a sorted sum of monomials.
  MultinomialExpansion(Workspace& ws, MonomialSums& sums, Expr square, std::vector<Value> tops,
                       Expr bottom, std::vector<Value> bottoms, int levels)
      : ws_(ws),
        sums_(sums),
        square_(std::move(square)),
        tops_(std::move(tops)),
        bottom_(std::move(bottom)),
        bottoms_(std::move(bottoms)),
        levels_(levels),
        distributes_(ws.store.switch_is("expand", "on")) {}

  // The stage-2 value of the whole tree.
  Expr value() {
    Value top = shaped_value(square_, [&](std::size_t i) {
      // Below a monomial every value is a sum of monomials (see above): the subtree's value
      // is that monomial times every path beneath multiplied out, the power n - 2 of the base.
      if (distributes_ && tops_[i].monomials->size() == 1) {
        return Value{Expr(), MonomialSums::multiply(*tops_[i].monomials, power_below())};
      }
      return subtree(i, {});
    });
    return tree_of(top);
  }

 private:
  // The sum of all products E(Fq1 E(Fq2 ... E(last))) beneath the top level, multiplied out:
  // the sum of the square's terms to the power levels - 1, times the sum of the bottom's terms.
  const Monomials& power_below() {
    if (!power_below_) {
      std::vector<const Monomials*> square, bottom;
      for (const Value& t : tops_) square.push_back(t.monomials.get());
      for (const Value& t : bottoms_) bottom.push_back(t.monomials.get());
      std::shared_ptr<const Monomials> square_sum = MonomialSums::add(square);
      power_below_ = MonomialSums::add(bottom);
      for (int k = 1; k < levels_; ++k) {
        power_below_ = MonomialSums::multiply(*square_sum, *power_below_);
      }
    }
    return *power_below_;
  }

  // The value of E(Fq1 E(Fq2 ... E(last))), q sorted: the monomials of the product.
  Value& multiplied_out(const Choices& q, std::size_t last) {
    Choices key = with(q, last);
    auto found = multiplied_out_.find(key);
    if (found != multiplied_out_.end()) return found->second;
    Value product;
    if (q.empty()) {
      product = bottoms_[last];
    } else {
      Choices rest(q.begin() + 1, q.end());
      product.monomials = MonomialSums::multiply(*tops_[q.front()].monomials,
                                                 *multiplied_out(rest, last).monomials);
    }
    return multiplied_out_.emplace(std::move(key), std::move(product)).first->second;
  }

  // The value of the product at the end of a path: the top choice's value (a sum, or with the
  // expand switch off anything; see value) times the rest.
  Value end_of_path(std::size_t top, const Choices& below, std::size_t last) {
    const Expr& first = tops_[top].tree;
    Expr rest = tree_of(multiplied_out(below, last));
    if (distributes_ && first.is(K::plus)) {
      if (Expr product = sums_.distribute(first, rest)) return read(product);
    }
    return read(multiply_factors(ws_, first, rest));
  }

  // The value of the subtree reached by choosing `top` at the top level and the multiset
  // `below` (sorted) beneath it.
  Value subtree(std::size_t top, const Choices& below) {
    Choices key = with(below, top);
    auto found = subtrees_.find(key);
    if (found != subtrees_.end()) return found->second;
    Value value;
    if (static_cast<int>(below.size()) + 1 == levels_) {
      value =
          shaped_value(bottom_, [&](std::size_t last) { return end_of_path(top, below, last); });
    } else {
      value = shaped_value(square_, [&](std::size_t j) {
        Choices deeper = below;
        deeper.insert(std::upper_bound(deeper.begin(), deeper.end(), j), j);
        return subtree(top, deeper);
      });
    }
    subtrees_.emplace(std::move(key), value);
    return value;
  }

  // The value of a sum shaped like `shape` whose terms have the given values: added up as
  // monomials when every term's value is a sorted sum of them, else by the rules.
  Value shaped_value(const Expr& shape, const std::function<Value(std::size_t)>& term_value) {
    std::vector<Value> terms;
    std::vector<const Monomials*> monomials;
    bool all_monomials = true;
    for (std::size_t k = 0, count = sum_size(shape); k < count; ++k) {
      terms.push_back(term_value(k));
      all_monomials = all_monomials && terms.back().monomials;
      if (all_monomials) monomials.push_back(terms.back().monomials.get());
    }
    if (all_monomials) return Value{Expr(), MonomialSums::add(monomials)};
    return read(shaped_sum(ws_, shape, [&](std::size_t k) { return tree_of(terms[k]); }));
  }

  static std::size_t sum_size(const Expr& shape) {
    return shape.is(K::plus) ? sum_size(shape.left()) + sum_size(shape.right()) : 1;
  }

  Value read(const Expr& tree) const { return Value{tree, sums_.read(tree)}; }

  Expr tree_of(Value& value) {
    if (!value.tree) value.tree = sums_.write(*value.monomials);
    return value.tree;
  }

  Workspace& ws_;
  MonomialSums& sums_;
  Expr square_;
  std::vector<Value> tops_;  // the values of E of the square's terms
  Expr bottom_;              // the base (n odd) or the square (n even)
  std::vector<Value> bottoms_;
  int levels_;  // the choices of a square's term on a path from the top
  bool distributes_;
  std::shared_ptr<const Monomials> power_below_;
  std::unordered_map<Choices, Value, ChoicesHash> multiplied_out_;
  std::unordered_map<Choices, Value, ChoicesHash> subtrees_;
};

// The first two passes of reduce over e, read as a sorted sum of monomials.
Value simplified(Workspace& ws, MonomialSums& sums, const Expr& e) {
  Remembered::write_stage(ws, 1);
  Expr normal = reduce_pass(ws, e, 1);
  Remembered::write_stage(ws, 2);
  Expr tree = reduce_pass(ws, normal, 2);
  return Value{tree, sums.read(tree)};
}

}  // namespace

std::optional<Expr> reduced_multinomial_expansion(Workspace& ws, const Expr& e) {
  if (!rules_only(ws) || !e.is(K::power) || !e.right().is(K::int_)) return std::nullopt;
  double n = e.right().value();
  if (!(n >= 3) || n > 1000 || std::floor(n) != n) return std::nullopt;
  const Expr& base = e.left();
  std::vector<Expr> base_terms;
  if (!base.is(K::plus) || !sum_terms(base, base_terms)) return std::nullopt;
  long double total = 0;
  std::vector<std::string> symbols;
  long long degree = 0;
  for (const Expr& t : base_terms) {
    if (!positive_monomial(ws, t)) return std::nullopt;
    total += magnitude(t);
    degree = std::max(degree, symbols_and_degree(t, symbols));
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
  if (!MonomialSums::fit(symbols.size(), degree * static_cast<long long>(n))) {
    return std::nullopt;
  }
  MonomialSums sums(ws, symbols);
  std::vector<Value> tops;
  for (const Expr& f : expanded) {
    tops.push_back(simplified(ws, sums, f));
    if (!tops.back().monomials) return std::nullopt;
  }
  bool odd = static_cast<long long>(n) % 2 == 1;
  std::vector<Value> bottoms = tops;
  if (odd) {
    bottoms.clear();
    for (const Expr& t : base_terms) {
      bottoms.push_back(simplified(ws, sums, expand_step(t)));
      if (!bottoms.back().monomials) return std::nullopt;
    }
  }
  int levels = static_cast<int>(odd ? (n - 1) / 2 : (n - 2) / 2);
  if (!(kept_terms(square_terms.size(), levels, symbols.size(), degree * n) <= kKeptTerms)) {
    return std::nullopt;
  }
  MultinomialExpansion expansion(ws, sums, square, std::move(tops), odd ? base : square,
                                 std::move(bottoms), levels);
  Expr value = expansion.value();
  Remembered::write_stage(ws, 3);
  Expr result = reduce_pass(ws, value, 3);
  // The command reduces its result once more; keep only a result that this leaves alone.
  if (!expr_same(reduce(ws, result), result)) return std::nullopt;
  return result;
}

}  // namespace qv
