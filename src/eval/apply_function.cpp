#include "eval/commands.h"
#include "eval/evaluate.h"

namespace qv {

Expr apply_function(Workspace& ws, const std::string& name, const Expr& arg) {
  if (Expr result = apply_command(ws, name, arg)) return result;
  return make_f(name, arg);
}

}  // namespace qv
