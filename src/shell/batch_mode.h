// Batch mode: the autorun file on the screen, then the statements of the command line into
// the results file.
#pragma once

#include "model/workspace.h"
#include "shell/command_line.h"

namespace qv {

// Runs the command line's statements in batch mode on a workspace whose settings are loaded
// and whose screen is standard output; returns the exit status. Problems that stop it are
// reported on standard error, and so is every statement that gave a syntax error or ended in
// a run-time fault (as FILE:LINE: message); where a picture is saved is told on the screen.
int batch_mode(Workspace& ws, const CommandLine& line);

}  // namespace qv
