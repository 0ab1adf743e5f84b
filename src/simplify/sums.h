// Stage-2 rules for sums and products.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"
#include "simplify/sorted_chain.h"

namespace qv {

Expr add_terms(Workspace& ws, const Expr& a, const Expr& b);
// The sum rules applied one by one, as add_terms gives them without keeping sums sorted.
Expr add_terms_by_rules(Workspace& ws, const Expr& a, const Expr& b);
// The sum rules as a sorted chain uses them.
const ChainRules& sum_chain_rules();

}  // namespace qv
