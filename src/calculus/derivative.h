// Differentiation: the command d and the helpers integration uses.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The derivative of e with respect to x, unsimplified; empty when no rule applies.
Expr derivative(Workspace& ws, const Expr& e, const Expr& x);

// reduce(derivative(e, x)) after making sure d.LI was looked for; empty when none.
Expr derivative_simplified(Workspace& ws, const Expr& e, const Expr& x);

// True when the simplified derivative of e with respect to x is int 0.
bool is_constant_in(Workspace& ws, const Expr& e, const Expr& x);

// The command d(E, X); empty when its argument form does not match.
Expr derivative_command(Workspace& ws, const Expr& arg);

}  // namespace qv
