// The results already computed during one call of add_terms or multiply_factors.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "model/expr.h"

namespace qv {

// The sum and product rules ask for the same result many times once a sum or product has been
// swapped behind a new term: the swapped call asks again for the trials the unswapped call made
// (a1 + b1 for a1 X + b1 X), and a term that ties with the last term of a sum (x y after
// y + ...) makes the rules sort the whole sum again, term by term, which meets the sorting of
// every shorter sum of that kind; read literally that doubles the work with every such term.
// Each result depends only on the structure of the two operands and on the store, which does
// not change while the rules run, so from then on a result is kept for the rest of the call,
// keyed by the node the rules build for the two operands (plus(a, b) or mult(a, b)).
class MadeResults {
 public:
  // Called at the first swap of a sum or product. Before it the rules hardly ever ask for a
  // result twice, and keeping every sum made while a term walks a long sorted sum would
  // double the cost of the walk.
  void start_keeping() { keeping_ = true; }

  // A sum is placed after a product by the product's last factor alone, its last term by the
  // whole product; with two terms that neither follows (powers of two complex numbers, say) a
  // sum swapped behind a product comes back to the very same swap, and the rules read
  // literally go round for ever. Returns false when the swap of these operands is already
  // under way: the caller then leaves the sum as built. Results made while going round depend
  // on where the round was entered, so none is kept from then on.
  bool begin_swap(const Expr& built) {
    if (swaps_.insert(built).second) return true;
    went_round_ = true;
    return false;
  }
  void end_swap(const Expr& built) { swaps_.erase(built); }

  Expr find(const Expr& built) const {
    if (!keeping_) return Expr();
    auto found = made_.find(built);
    return found == made_.end() ? Expr() : found->second;
  }
  void keep(const Expr& built, const Expr& result) {
    if (keeping_ && !went_round_) made_.emplace(built, result);
  }

 private:
  struct Hash {
    std::size_t operator()(const Expr& e) const { return e.hash(); }
  };
  struct Same {
    bool operator()(const Expr& a, const Expr& b) const { return expr_same(a, b); }
  };
  bool keeping_ = false;
  bool went_round_ = false;
  std::unordered_map<Expr, Expr, Hash, Same> made_;
  std::unordered_set<Expr, Hash, Same> swaps_;
};

}  // namespace qv
