// The built-in commands that apply_function tries before user definitions: d, inte, the file
// commands, coef, table, list, term, mult, subs, expand, factor, length, coefall and member.
#pragma once

#include "model/name_registry.h"

namespace qv {

void register_commands(NameRegistry& names);

}  // namespace qv
