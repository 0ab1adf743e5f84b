// Integration by parts and by expansion, as built-in helpers of the library's methods.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// inteparts(f, x): f = u v' with u chosen in the usual order (logarithms, inverse functions,
// algebraic factors, trigonometric, exponential); u v - integral of u' v when both integrals
// are found. A lone logarithm or inverse function is u with v' = 1. Empty otherwise.
Expr parts_method(Workspace& ws, const Expr& arg);

// inteexpand(f, x): f multiplied out (products of sums, whole powers of sums, a sum over a
// denominator) and integrated term by term. Empty when that gives no sum or a term has no
// integral.
Expr expansion_method(Workspace& ws, const Expr& arg);

}  // namespace qv
