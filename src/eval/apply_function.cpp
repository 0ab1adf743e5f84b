#include "eval/apply_function.h"

#include <optional>

#include "eval/definition_shapes.h"
#include "runtime/faults.h"

namespace qv {

Expr apply_function(Workspace& ws, const std::string& name, const Expr& arg) {
  // Entered again by every call inside a definition's body.
  DepthGuard guard;
  if (const NameHandler* command = ws.names.find(name, NameKind::command)) {
    if (std::optional<Expr> result = (*command)(ws, arg)) return *result;
  }
  if (Expr result = apply_definition(ws, name, arg)) return result;
  return make_f(name, arg);
}

}  // namespace qv
