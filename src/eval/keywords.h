// The keyword statements that evaluate recognises before anything else.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

struct KeywordOutcome {
  // False when the node is no keyword statement, or its action could not be completed: the
  // node is then evaluated generically.
  bool applied = false;
  // The statement's result; empty when the statement fails (an undecided "if").
  Expr value;
};

KeywordOutcome evaluate_keyword(Workspace& ws, const Expr& e);

}  // namespace qv
