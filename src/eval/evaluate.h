// Running one statement: assignments, sequences and the evaluation of expressions.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Carries out assignments and sequences, otherwise evaluates. Empty when the right side of an
// assignment has no evaluation: nothing was stored and no result line is written.
Expr run_statement(Workspace& ws, const Expr& statement);

// Evaluates an expression: keyword statements, stored values, library loading, function
// application and the parts of the expression. Empty when evaluation fails (an undecided "if").
Expr evaluate(Workspace& ws, const Expr& e);

}  // namespace qv
