// The built-in helpers behind the library's integration methods (inte.LI): each takes the
// integrand and the variable, and stays unevaluated when its method does not apply.
#pragma once

#include "model/name_registry.h"

namespace qv {

void register_integral_helpers(NameRegistry& names);

}  // namespace qv
