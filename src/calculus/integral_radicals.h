// Integrals with square roots of quadratics and with powers of quadratics, as built-in helpers
// of the library's methods.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// interadical(f, x): f = P(x) Q^(k/2) with a polynomial P, a quadratic Q = a x^2 + b x + c and
// k = 1, -1 or -3, as R(x) Q^(j/2) plus a multiple of the integral of 1/sqrt(Q) (asinh, ln
// or asin, each valid wherever Q > 0); f = 1/((x - r)^j sqrt(Q)) through t = 1/(x - r).
// Empty otherwise.
Expr radical_method(Workspace& ws, const Expr& arg);

// intequadratic(f, x): N(x)/D^k with D of degree 1 or 2 and N of higher degree by polynomial
// division; (p x + q)/Q^k with whole k >= 1 by the reduction formula, exact in roots of
// numbers; N(x)/(x^4 + p x^2 + q) through the real quadratic factors when q is the square of
// a rational. Empty otherwise.
Expr quadratic_method(Workspace& ws, const Expr& arg);

}  // namespace qv
