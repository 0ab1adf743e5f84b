// The three simplification passes and the canonical order of terms and factors.
#pragma once

#include <optional>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr reduce(Workspace& ws, const Expr& e);
bool reduce_matches(Workspace& ws, const Expr& e, const Expr& target);
// One pass at the stage currently stored under var "#s".
Expr reduce_pass(Workspace& ws, const Expr& e);
// One pass at the given stage, whatever the store holds: reduce calls made inside the pass do
// not change the stage of the pass that made them.
Expr reduce_pass(Workspace& ws, const Expr& e, int stage);
// The current stage (1, 2 or 3) as stored under var "#s"; 0 when none is stored.
int current_stage(const Workspace& ws);
Expr subtract_terms(Workspace& ws, const Expr& a, const Expr& b);

}  // namespace qv
