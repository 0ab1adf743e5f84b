// Running one statement: assignments, sequences and the evaluation of expressions.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Evaluates an expression: keyword statements, stored values, library loading, function
// application and the parts of the expression. Empty when evaluation fails (an undecided "if").
Expr evaluate(Workspace& ws, const Expr& e);

}  // namespace qv
