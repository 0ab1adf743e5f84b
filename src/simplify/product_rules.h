// The product rules: multiplying two simplified factors.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"
#include "simplify/sorted_chain.h"

namespace qv {

Expr multiply_factors(Workspace& ws, const Expr& a, const Expr& b);
// The product rules applied one by one, as multiply_factors gives them without keeping products
// sorted.
Expr multiply_factors_by_rules(Workspace& ws, const Expr& a, const Expr& b);
// The product rules as a sorted chain uses them.
const ChainRules& product_chain_rules();

}  // namespace qv
