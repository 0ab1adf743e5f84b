// The conditional statements: if, and num, which runs a statement with numeric on.
#pragma once

#include "eval/keywords.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// if(C, T, F) and if(C, T).
KeywordOutcome if_statement(Workspace& ws, const Expr& arg);

// num(S): S run with numeric on.
KeywordOutcome num_statement(Workspace& ws, const Expr& statement);

}  // namespace qv
