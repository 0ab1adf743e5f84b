// The built-in functions issame ... isfree: the tests on kinds and values.
#pragma once

#include <span>

#include "simplify/builtins/builtin_table.h"

namespace qv {

std::span<const Builtin> predicate_builtins();

}  // namespace qv
