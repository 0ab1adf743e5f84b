// Batch mode: the autorun file on the screen, then a statement file into "output".
#pragma once

#include <string>

#include "model/workspace.h"

namespace qv {

// Runs batch mode for the statement file `path`; returns the exit status. Problems that stop
// it are reported on standard error; where a picture is saved is told on the screen.
int batch_mode(Workspace& ws, const std::string& path);

}  // namespace qv
