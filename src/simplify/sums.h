// Stage-2 rules for sums and products.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr add_terms(Workspace& ws, const Expr& a, const Expr& b);

}  // namespace qv
