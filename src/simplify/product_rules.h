// The product rules: multiplying two simplified factors.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr multiply_factors(Workspace& ws, const Expr& a, const Expr& b);

}  // namespace qv
