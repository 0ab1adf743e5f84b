// Run: a fresh store, the autorun file echoed into the Output window, the input file run into
// "output", and "output" shown in the Output window.
#include <string>

#include "eval/run_driver.h"
#include "eval/statement_runner.h"
#include "shell/interactive_shell.h"

namespace qv {

void InteractiveShell::run() {
  ws_.store.clear_for_run();
  int previous = screen_.current();
  screen_.select(window::output);
  screen_.clear();

  RunHooks hooks;
  hooks.skip_autorun = options_.skip_autorun;
  hooks.autorun_missing = [this](const std::string& autorun, const std::string& reason) {
    ws_.write("Cannot open the autorun file " + autorun + ": " + reason + "\n");
  };
  // The input runs with the Output window still current, so that a line typed for readline is
  // echoed there: over the menu line it would wipe the bar, which is drawn only once.
  hooks.run_input = [this] {
    if (ws_.store.finame.empty()) return;
    std::string input = ws_.store.finame.front().name;
    std::string reason;
    if (!runfile(ws_, input, reason)) {
      ws_.write("Cannot open the input file " + input + ": " + reason + "\n");
    }
  };
  RunOutcome outcome = run_program(ws_, hooks);
  screen_.select(previous);
  switch (outcome.end) {
    case RunEnd::no_autorun: return;
    case RunEnd::results_not_created:
      report_on_status_line(std::string("Cannot write ") + kResultsFile + ": " + outcome.reason);
      return;
    case RunEnd::results_incomplete:
      report_on_status_line(std::string("Not all results could be written to ") + kResultsFile);
      break;
    case RunEnd::complete: break;
  }
  services_.return_to_text_mode();
  editfile(kResultsFile, window::output);
  exposewindow(window::menu_line);
}

}  // namespace qv
