// The keyword statements other than clear, each given the argument of its call (or nothing for
// the bare words). An outcome that is not applied sends the node on to generic evaluation; an
// applied outcome with an empty value makes evaluate fail.
#pragma once

#include <vector>

#include "eval/keywords.h"
#include "model/expr.h"
#include "model/workspace.h"
#include "model/chain.h"

namespace qv {

// if(C, T, F) and if(C, T).
KeywordOutcome if_statement(Workspace& ws, const Expr& arg);
// num(S): S run with numeric on.
KeywordOutcome num_statement(Workspace& ws, const Expr& statement);
// block(S1, ..., Sn) and block(S1, ..., Sn, local(x1, ..., xk)), n >= 2.
KeywordOutcome block_statement(Workspace& ws, const Expr& arg);
// do(B, x, From, To, Step).
KeywordOutcome do_statement(Workspace& ws, const Expr& arg);
// repeat(B, C).
KeywordOutcome repeat_statement(Workspace& ws, const Expr& arg);
// readchar and readline, from ws.keyboard.
KeywordOutcome readchar_statement(Workspace& ws);
KeywordOutcome readline_statement(Workspace& ws);
// readfile("F").
KeywordOutcome readfile_statement(Workspace& ws, const Expr& arg);

}  // namespace qv
