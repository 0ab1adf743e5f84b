// The statement runner: reads a statement file and runs every statement, echoing it and its
// result.
#pragma once

#include <functional>
#include <string>

#include "io/channels.h"
#include "model/workspace.h"

namespace qv {

// How the runner shows what it runs, and whom it tells of statements that went wrong.
struct RunStyle {
  // "IN:  " and the statement before it runs, "OUT: " before its result, as in the results
  // file. Without the echo only results are written, with no label: the line console.
  bool echo = true;
  // Told of every statement that gave a syntax error or ended in a run-time fault: the line
  // of the input it starts on and the message shown for it.
  std::function<void(int line, const std::string& message)> problem;
};

// Runs every statement read from `input` until its end.
void run_statements(Workspace& ws, LineSource& input, const RunStyle& style = {});

// Opens the named file (in the encoding of the settings) and runs it; false with `reason` set
// when it cannot be opened.
bool runfile(Workspace& ws, const std::string& path, std::string& reason,
             const RunStyle& style = {});

}  // namespace qv
