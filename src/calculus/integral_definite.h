// Definite integrals, as built-in helpers of inte.LI.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// ninte(E, x, a, b): the integral of E from a to b by adaptive Gauss-Kronrod quadrature, a
// real number; empty (unevaluated) when E has no numeric value somewhere on [a, b] or the
// quadrature does not settle.
Expr numeric_integral(Workspace& ws, const Expr& arg);

// intedefinite(E, x, a, b): F(b) - F(a) with F = inte(E, x) when F is continuous on [a, b],
// checked by comparing with the quadrature; otherwise approx(v) with the quadrature's value v.
// Empty when neither can be had.
Expr definite_integral(Workspace& ws, const Expr& arg);

}  // namespace qv
