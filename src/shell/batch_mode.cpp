#include "shell/batch_mode.h"

#include <cstdio>

#include "eval/run_driver.h"
#include "eval/statement_runner.h"

namespace qv {

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "qorvanel: %s\n", message.c_str());
  return 1;
}

}  // namespace

int batch_mode(Workspace& ws, const std::string& path) {
  if (ws.store.autorun.empty()) {
    return fail("Qorvanel.ini has no autorun entry, so nothing was run");
  }
  // Open the statement file before anything is written, so a mistyped name leaves the
  // previous "output" as it was.
  std::string reason;
  auto statements = FileLineSource::open(path, reason);
  if (!statements) return fail("cannot open statement file \"" + path + "\": " + reason);

  // Pictures are saved when graphics mode ends; the user is told where on the screen.
  if (ws.graphics) {
    ws.graphics->notice = [&ws](const std::string& line) {
      ws.screen().write(line + "\n");
      ws.screen().flush();
    };
  }

  RunHooks hooks;
  hooks.autorun_missing = [](const std::string& autorun, const std::string& why) {
    std::fprintf(stderr, "qorvanel: cannot open autorun file \"%s\": %s\n", autorun.c_str(),
                 why.c_str());
  };
  hooks.run_input = [&ws, &statements] { run_statements(ws, *statements); };
  RunOutcome outcome = run_program(ws, hooks);
  switch (outcome.end) {
    case RunEnd::complete:
    case RunEnd::no_autorun: return 0;
    case RunEnd::results_not_created:
      return fail(std::string("cannot create \"") + kResultsFile + "\": " + outcome.reason);
    case RunEnd::results_incomplete:
      return fail(std::string("could not write all results to \"") + kResultsFile + "\"");
  }
  return 0;
}

}  // namespace qv
