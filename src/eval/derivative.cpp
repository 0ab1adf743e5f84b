#include "eval/derivative.h"

namespace qv {

// Differentiation is being built; until then no derivative is known.
Expr derivative(Workspace&, const Expr&, const Expr&) { return Expr(); }
Expr derivative_simplified(Workspace&, const Expr&, const Expr&) { return Expr(); }
bool is_constant_in(Workspace&, const Expr&, const Expr&) { return false; }
Expr apply_derivative_command(Workspace&, const std::string&, const Expr&) { return Expr(); }

}  // namespace qv
