// The statement runner: reads a statement file and runs every statement, echoing it and its
// result.
#pragma once

#include <string>

#include "io/channels.h"
#include "model/workspace.h"

namespace qv {

// Runs every statement read from `input` until its end.
void run_statements(Workspace& ws, LineSource& input);

// Opens the named file and runs it; false with `reason` set when it cannot be opened.
bool runfile(Workspace& ws, const std::string& path, std::string& reason);

}  // namespace qv
