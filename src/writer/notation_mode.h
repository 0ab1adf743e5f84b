// The notation the system variable `output` selects.
#pragma once

#include "model/workspace.h"

namespace qv {

// plain is the notation of every value without a meaning of its own, and of no value.
enum class NotationMode { plain, math, fortran, prolog, off };

NotationMode notation_mode(const Workspace& ws);

}  // namespace qv
