// Integration: the command inte.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// An antiderivative of e with respect to x, unsimplified; the call inte(e, x) itself when no
// rule applies.
Expr integral(Workspace& ws, const Expr& e, const Expr& x);

// True when e holds an unevaluated inte call anywhere.
bool holds_integral(const Expr& e);

// The command inte(L = R, X) or inte(E, X); empty when its name or argument form does not
// match (X a number included).
Expr integral_command(Workspace& ws, const Expr& arg);

}  // namespace qv
