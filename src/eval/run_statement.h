// Running one statement: assignments, definitions and everything else evaluated.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Carries out assignments and sequences, otherwise evaluates. Empty when the right side of an
// assignment has no evaluation: nothing was stored and no result line is written.
Expr run_statement(Workspace& ws, const Expr& statement);

}  // namespace qv
