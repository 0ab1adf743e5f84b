// The commands that reach files and the operating system: system, openfile, closefile.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Empty when `name` is none of them or the argument is not a string node.
Expr apply_file_command(Workspace& ws, const std::string& name, const Expr& arg);

}  // namespace qv
