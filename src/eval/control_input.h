// Reading keys, lines and statement files: readchar, readline and readfile.
#pragma once

#include "eval/keywords.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// readchar and readline, from ws.keyboard.
KeywordOutcome readchar_statement(Workspace& ws);

KeywordOutcome readline_statement(Workspace& ws);

// readfile("F").
KeywordOutcome readfile_statement(Workspace& ws, const Expr& arg);

}  // namespace qv
