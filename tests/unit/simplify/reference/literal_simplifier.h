// The simplifier's rule lists exactly as written, one rule after the other: the reference that
// the fast paths of the simplifier (sums and products kept as sorted sequences, collecting
// expansion, remembered passes) are compared with in the differential tests. Number arithmetic,
// built-in functions, relations and the term order are shared with the simplifier itself.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv::reference {

Expr reduce(Workspace& ws, const Expr& e);
Expr reduce_pass(Workspace& ws, const Expr& e, int stage);
Expr subtract_terms(Workspace& ws, const Expr& a, const Expr& b);
Expr add_terms(Workspace& ws, const Expr& a, const Expr& b);
Expr multiply_factors(Workspace& ws, const Expr& a, const Expr& b);
Expr raise_power(Workspace& ws, const Expr& a, const Expr& b);

}  // namespace qv::reference
