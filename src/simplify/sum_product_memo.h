// The results already computed during one call of add_terms or multiply_factors.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "model/expr.h"

namespace qv {

// The sum and product rules ask for the same result many times: a trial sum again when its
// rule does not apply and the next one builds with it, the trials of a swapped call, the
// re-sorting of a whole sum whose new term ties with its last term (y + x y), which meets the
// re-sorting of every shorter sum of that kind. Each result depends only on the structure of
// the two operands and on the store, and the store does not change while the rules run, so a
// result is kept for the rest of the call, keyed by the node the rules would build for the
// two operands (plus(a, b) or mult(a, b)), and every operation is computed once.
class MadeResults {
 public:
  // Results are kept only from the first swap of a sum or product on: before it nothing is
  // asked for twice that the rules do not reuse themselves, and keeping every sum made while
  // a term is inserted into a long sorted sum would double the cost of the insertion.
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

}  // namespace qv
