// The built-in rows of evaluate_function, grouped by theme. Each group lists its names with one
// handler per name; a handler tries that name's rows in order and returns an empty Expr when none
// applies, so the call goes on to the mapping over equations and lists.
#pragma once

#include <span>
#include <string_view>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

using BuiltinRows = Expr (*)(Workspace& ws, const Expr& arg);

struct Builtin {
  std::string_view name;
  BuiltinRows rows;
};

std::span<const Builtin> predicate_builtins();  // issame ... isfree
std::span<const Builtin> numeric_builtins();    // round ... atan2, re, im, random, mod, div
std::span<const Builtin> structure_builtins();  // left, right, nume, deno, type, base, ...
std::span<const Builtin> string_builtins();     // concat, break, length, string, number
std::span<const Builtin> drawing_builtins();    // arc, line, writes, setcolor, ... (graphics)

// The rows of a built-in function name; null when the name is not built in.
BuiltinRows find_builtin(std::string_view name);

}  // namespace qv
