// One run of the program, as batch mode and the interactive Run both make it: the autorun file
// with its results on the screen, then the user's statements with their results in the file
// "output", then output back on the screen, a file left open by openfile closed and the screen
// back in text mode (a picture left on the graphics screen is kept).
#pragma once

#include <functional>
#include <string>

#include "eval/statement_runner.h"
#include "model/workspace.h"

namespace qv {

inline constexpr const char* kResultsFile = "output";

struct RunHooks {
  // Told when the autorun file cannot be opened; the run goes on without it.
  std::function<void(const std::string& autorun, const std::string& reason)> autorun_missing;
  // Runs the user's statements; the workspace's output is the results file meanwhile.
  std::function<void()> run_input;
  // The autorun file is left out (and the settings need not name one).
  bool skip_autorun = false;
  // Where the autorun file's echo goes instead of the screen (nowhere, when the results
  // themselves go to the screen).
  OutputSink* autorun_output = nullptr;
  // How the autorun file's statements are run; its problems are told there too.
  RunStyle autorun_style;
  // The results file, created or emptied; standard output instead when asked for.
  std::string results_file = kResultsFile;
  bool results_on_standard_output = false;
};

enum class RunEnd {
  complete,
  no_autorun,           // the settings name no autorun file: nothing was run
  results_not_created,  // the results file could not be created: the user's statements did
                        // not run
  results_incomplete,   // not every result reached the results file
};

struct RunOutcome {
  RunEnd end = RunEnd::complete;
  std::string reason;  // why the results file could not be created
};

RunOutcome run_program(Workspace& ws, const RunHooks& hooks);

}  // namespace qv
