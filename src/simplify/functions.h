// Built-in functions and relations evaluated at stage 2.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr evaluate_function(Workspace& ws, const std::string& name, const Expr& arg);
Expr map_function(Workspace& ws, const std::string& name, const Expr& chain);

}  // namespace qv
