#include "simplify/sums.h"

namespace qv {

// Until the sum and product rules are built, sums and products are rebuilt as they are.
Expr add_terms(Workspace&, const Expr& a, const Expr& b) { return make_plus(a, b); }
Expr multiply_factors(Workspace&, const Expr& a, const Expr& b) { return make_mult(a, b); }

}  // namespace qv
