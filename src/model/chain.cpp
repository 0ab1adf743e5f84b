/*
 * Converts between comma-chain trees and element lists.
 */
#include "model/chain.h"

namespace qv {

// For comma(comma(a, b), c) the walk collects c, then b, then a, and the reversed copy returns a,
// b, c.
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

Expr right_nested_chain(const std::vector<Expr>& elements) {
  Expr chain = elements.back();
  for (std::size_t i = elements.size() - 1; i-- > 0;) chain = make_comma(elements[i], chain);
  return chain;
}

}  // namespace qv
