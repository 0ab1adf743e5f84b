// The built-in functions round ... atan2, re, im, random, mod, div.
#pragma once

#include <span>

#include "simplify/builtins/builtin_table.h"

namespace qv {

std::span<const Builtin> numeric_builtins();

}  // namespace qv
