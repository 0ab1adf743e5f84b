// The built-in functions concat, break, length, string, number: strings.
#pragma once

#include <span>

#include "simplify/builtins/builtin_table.h"

namespace qv {

std::span<const Builtin> string_builtins();

}  // namespace qv
