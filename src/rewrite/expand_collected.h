// The command expand: expand_step, with the terms of a whole power of a sum collected as they
// are multiplied instead of written out one product at a time.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// A tree that reduce turns into the very tree it makes of expand_step(e). For (a + b)^n and
// (a - b)^n, a and b symbols or whole numbers and n a whole number from 2 on, it is the sum of
// the n + 1 collected terms, where expand_step's tree has about 3^(n/2) products; for a power of
// a longer sum of positive monomials it is the reduced result itself, when reduce leaves that
// as it is (see expand_multinomial.h); any other e gives expand_step(e).
Expr expand_collected(Workspace& ws, const Expr& e);

}  // namespace qv
