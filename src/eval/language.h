// The language's own names in a new workspace: the built-in functions, the commands, the
// keyword statements, and the library loader.
#pragma once

#include "model/workspace.h"

namespace qv {

void install_language(Workspace& ws);

}  // namespace qv
