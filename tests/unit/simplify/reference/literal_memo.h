// The results already computed during one call of add_terms or multiply_factors.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "model/expr.h"

namespace qv::reference {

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

  Expr find(const Expr& built) const {
    if (!keeping_) return Expr();
    auto found = made_.find(built);
    return found == made_.end() ? Expr() : found->second;
  }
  void keep(const Expr& built, const Expr& result) {
    if (keeping_) made_.emplace(built, result);
  }

 private:
  struct Hash {
    std::size_t operator()(const Expr& e) const { return e.hash(); }
  };
  struct Same {
    bool operator()(const Expr& a, const Expr& b) const { return expr_same(a, b); }
  };
  bool keeping_ = false;
  std::unordered_map<Expr, Expr, Hash, Same> made_;
};

}  // namespace qv::reference
