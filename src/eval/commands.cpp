#include "eval/commands.h"

#include "eval/file_commands.h"

namespace qv {

Expr apply_command(Workspace& ws, const std::string& name, const Expr& arg) {
  return apply_file_command(ws, name, arg);
}

}  // namespace qv
