// Applying the user's definitions of a function, found by the shape of the call's argument.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The value of name(arg) by the definitions whose keys carry pattern parameters: the body of
// the first definition that fits, its parameters bound to the parts of `arg`, evaluated. A body
// whose evaluation fails gives way to the next fitting definition. Empty when nothing fits.
// `arg` is the evaluated, simplified argument (a comma chain for several arguments).
Expr apply_definition(Workspace& ws, const std::string& name, const Expr& arg);

}  // namespace qv
