// The loops: do counts, repeat runs until its condition holds.
#pragma once

#include "eval/keywords.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// do(B, x, From, To, Step).
KeywordOutcome do_statement(Workspace& ws, const Expr& arg);

// repeat(B, C).
KeywordOutcome repeat_statement(Workspace& ws, const Expr& arg);

}  // namespace qv
