// The built-in functions of the simplifier, registered in one call.
#pragma once

#include "model/name_registry.h"

namespace qv {

// Registers the predicates, the numeric, structure and string functions.
void register_builtins(NameRegistry& names);

}  // namespace qv
