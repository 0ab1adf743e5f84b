// Applying a function to its evaluated, simplified argument.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The built-in command registered under `name`, else the user's definitions; an unknown
// function comes back as the unevaluated call.
Expr apply_function(Workspace& ws, const std::string& name, const Expr& arg);

}  // namespace qv
