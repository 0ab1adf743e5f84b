// Writing a result: the expression in the current notation and its line end.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Writes e in the notation `output` selects and ends the line (nothing at all when `output`
// is off). False when the notation writer failed; no line end is then written.
bool write_result(Workspace& ws, const Expr& e);

}  // namespace qv
