// Integration by substitution, as built-in helpers of the library's methods.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// intesubstitution(f, x): u = g(x) for an inner expression g whose derivative divides the rest
// (sin(x)^2 cos(x), x e^(x^2), e^(2 x) cos(e^x)); for g = a x^k + b the leftover powers of x
// are written in u too (x sqrt(x + 1), x^3 sqrt(x^2 + 1)). Empty when no g gives an integral.
Expr substitution_method(Workspace& ws, const Expr& arg);

// interoot(f, x): u = (a x + b)^(1/q) when f holds roots of one linear a x + b, which makes f
// rational in u (sqrt(x)/(x + 1), 1/(1 + x^(1/3))). Empty otherwise.
Expr root_substitution_method(Workspace& ws, const Expr& arg);

// inteexponential(f, x): u = e^(c x) when f is a function of e^(c x) alone (1/(1 + e^x),
// e^x/(e^(2 x) + 1)); hyperbolic functions count as functions of e^x. Empty otherwise.
Expr exponential_substitution_method(Workspace& ws, const Expr& arg);

}  // namespace qv
