// The integral of a product u v: table forms, substitution of a power and integration by parts.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// An expression for the integral of u v with respect to x, unsimplified; empty when no rule
// applies.
Expr product_integral(Workspace& ws, const Expr& u, const Expr& v, const Expr& x);

}  // namespace qv
