// Trigonometric integrals, as built-in helpers of the library's methods.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// intetrig(f, x): f = c sin(u)^m cos(u)^n with whole m, n of either sign and one linear u (tan,
// cot, sec and csc count as quotients of sin and cos): an odd positive power goes by
// substitution, the rest by the reduction formulas. Empty for any other f.
Expr trig_power_method(Workspace& ws, const Expr& arg);

// intelinear(f, x): products and whole powers of sines and cosines of linear arguments turned
// into sums (sin(2 x) cos(3 x), x sin(x)^2, e^x sin(x)^2) and integrated term by term;
// e^(a x + b) times sin or cos of c x + d by its closed form. Empty otherwise.
Expr trig_linear_method(Workspace& ws, const Expr& arg);

}  // namespace qv
