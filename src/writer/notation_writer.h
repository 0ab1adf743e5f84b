// Writing trees in math, Fortran or plain notation, and results with their line end.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// "%g": six significant digits, the shorter of fixed and exponent form.
std::string format_general(double v);
// A whole number below 1e16 in magnitude with every digit and no decimal point.
std::string format_whole(double v);

// Writes e to ws.out() in the notation selected by `output`; no line end. False when e holds a
// node no rule can write (divide, poly); the text before it stays written.
bool write_expr(Workspace& ws, const Expr& e);

// The structure notation of a tree, e.g. plus(var("x"),int(1)).
std::string structure_notation(const Expr& e);

// Writes e in the notation `output` selects and ends the line (nothing at all when `output`
// is off). False when the notation writer failed; no line end is then written.
bool write_result(Workspace& ws, const Expr& e);

}  // namespace qv
