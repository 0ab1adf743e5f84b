// Coefficients of polynomials: the commands coef and coefall.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The coefficient of k in e, taken like a derivative with respect to k as an atom through
// sums, differences, products and signs only; anything else counts as 0. Not simplified.
Expr coef(const Expr& e, const Expr& k);

// The coefficients of e as a polynomial in x of degree at most 4, highest degree first, with
// leading zeros dropped, as a list; empty when e is no such polynomial or all are zero.
Expr coefficient_list(Workspace& ws, const Expr& e, const Expr& x);

}  // namespace qv
