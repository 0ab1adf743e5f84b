#include "model/chain.h"

namespace qv {

std::vector<Expr> chain_elements(const Expr& chain) {
  std::vector<Expr> reversed;
  Expr rest = chain;
  while (rest.is(ExprKind::comma)) {
    reversed.push_back(rest.right());
    rest = rest.left();
  }
  reversed.push_back(rest);
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace qv
