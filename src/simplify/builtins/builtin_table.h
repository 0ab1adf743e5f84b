// A group of built-in functions as a table of names and rows. Each row handler tries that
// name's rows in order and returns an empty Expr when none applies, so the call goes on to the
// mapping over equations and lists.
#pragma once

#include <span>
#include <string_view>

#include "model/expr.h"
#include "model/name_registry.h"
#include "model/workspace.h"

namespace qv {

using BuiltinRows = Expr (*)(Workspace& ws, const Expr& arg);

struct Builtin {
  std::string_view name;
  BuiltinRows rows;
};

// Registers every row handler of `group` as a built-in function.
void register_builtin_rows(NameRegistry& names, std::span<const Builtin> group);

}  // namespace qv
