#include "eval/commands.h"
#include "eval/definition_shapes.h"
#include "eval/evaluate.h"
#include "platform/faults.h"

namespace qv {

Expr apply_function(Workspace& ws, const std::string& name, const Expr& arg) {
  // Entered again by every call inside a definition's body.
  DepthGuard guard;
  if (Expr result = apply_command(ws, name, arg)) return result;
  if (Expr result = apply_definition(ws, name, arg)) return result;
  return make_f(name, arg);
}

}  // namespace qv
