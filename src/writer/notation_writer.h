// Writing trees in math, Fortran or plain notation, and results with their line end.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Writes e to ws.out() in the notation selected by `output`; no line end. False when e holds a
// node no rule can write (divide, poly); the text before it stays written.
bool write_expr(Workspace& ws, const Expr& e);

}  // namespace qv
