/*
 * Helpers shared by the polynomial functions: which variables an argument names, list trees for
 * results, the simplification a result gets, and the value of a division by zero.
 */
#include "poly/poly_functions.h"

#include "model/chain.h"
#include "simplify/reduce.h"

namespace qv {

std::optional<std::vector<Expr>> named_variables(const Expr& argument, bool lists) {
  if (!argument.is(ExprKind::blan)) return std::vector<Expr>{argument};
  if (!lists) return std::nullopt;
  return chain_elements(argument.arg());
}

// Needs at least one element, as the first starts the chain; [a, b, c] nests as ((a, b), c).
Expr list_tree(const std::vector<Expr>& elements) {
  Expr chain = elements.front();
  for (std::size_t i = 1; i < elements.size(); ++i) chain = make_comma(chain, elements[i]);
  return make_blan(chain);
}

Expr simplified(Workspace& ws, const Expr& raw) {
  return reduce_pass(ws, reduce_pass(ws, raw, 1), 2);
}

Expr division_by_zero(bool zero_dividend) {
  return make_var(zero_dividend ? "undefined" : "discont");
}

}  // namespace qv
