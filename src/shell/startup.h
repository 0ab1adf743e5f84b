// The program's entry: settings, command line, batch mode.
#pragma once

namespace qv {

// Runs the program with its command-line arguments; returns the exit status.
int startup(int argc, char** argv);

}  // namespace qv
