#include "eval/file_commands.h"

namespace qv {

Expr apply_file_command(Workspace&, const std::string&, const Expr&) { return Expr(); }

}  // namespace qv
