// The built-in commands that apply_function tries before user definitions.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The result of the built-in command `name` on its evaluated, simplified argument; empty when
// no command matches or its action cannot be completed.
Expr apply_command(Workspace& ws, const std::string& name, const Expr& arg);

}  // namespace qv
