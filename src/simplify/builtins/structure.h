// The built-in functions left, right, nume, deno, type, base, ...: the parts of expressions.
#pragma once

#include <span>

#include "simplify/builtins/builtin_table.h"

namespace qv {

std::span<const Builtin> structure_builtins();

}  // namespace qv
