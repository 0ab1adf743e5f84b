/*
 * Takes left-nested sums and products apart into lists, each a blan node around a right-nested
 * chain, and reads such lists by walking their left operands.
 */
#include "eval/command_lists.h"

#include <cmath>
#include <cstddef>

#include "model/chain.h"

namespace qv {

// Walks the left spine, so a - b + c gives the list c, -b, a.
Expr term_list(const Expr& e) {
  std::vector<Expr> terms;
  Expr rest = e;
  for (;;) {
    if (rest.is(ExprKind::minus)) {
      terms.push_back(make_sign(rest.right()));
    } else if (rest.is(ExprKind::plus)) {
      terms.push_back(rest.right());
    } else {
      terms.push_back(rest);
      break;
    }
    rest = rest.left();
  }
  return make_blan(right_nested_chain(terms));
}

Expr factor_list(const Expr& e) {
  if (!e.is(ExprKind::mult)) return Expr();
  std::vector<Expr> factors;
  Expr rest = e;
  while (rest.is(ExprKind::mult)) {
    factors.push_back(rest.right());
    rest = rest.left();
  }
  factors.push_back(rest);
  return make_blan(right_nested_chain(factors));
}

Expr list_length(const Expr& list) {
  if (!list.is(ExprKind::blan)) return Expr();
  double count = 1;
  // One more than the number of comma nodes down the left side.
  for (Expr e = list.arg(); e.is(ExprKind::comma); e = e.left()) ++count;
  return make_int(count);
}

Expr list_member(const Expr& list, const Expr& n) {
  if (!list.is(ExprKind::blan) || !n.is(ExprKind::int_)) return Expr();
  std::vector<Expr> elements = chain_elements(list.arg());
  double k = std::round(n.value());
  // The negated test also refuses a NaN index.
  if (!(k >= 1.0) || k > static_cast<double>(elements.size())) return Expr();
  return elements[static_cast<std::size_t>(k) - 1];
}

}  // namespace qv
