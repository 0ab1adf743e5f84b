// The commands that reach files and the operating system: openfile, closefile and system.
// Each takes a string argument and is otherwise empty; in a sandboxed workspace openfile and
// system stay unevaluated.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr openfile_command(Workspace& ws, const Expr& arg);
Expr closefile_command(Workspace& ws, const Expr& arg);
Expr system_call_command(Workspace& ws, const Expr& arg);

}  // namespace qv
