// Stage-2 rules for powers.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr raise_power(Workspace& ws, const Expr& base, const Expr& exponent);

}  // namespace qv
