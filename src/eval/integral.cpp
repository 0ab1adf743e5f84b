#include "eval/integral.h"

namespace qv {

// Integration is being built; until then no integral is known.
Expr integral(Workspace&, const Expr&, const Expr&) { return Expr(); }
Expr apply_integral_command(Workspace&, const std::string&, const Expr&) { return Expr(); }

}  // namespace qv
