// The block statement: statements run in order, with local names.
#pragma once

#include "eval/keywords.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// block(S1, ..., Sn) and block(S1, ..., Sn, local(x1, ..., xk)), n >= 2.
KeywordOutcome block_statement(Workspace& ws, const Expr& arg);

}  // namespace qv
