#include "shell/batch_mode.h"

#include <cstdio>

#include "eval/run_driver.h"
#include "eval/statement_runner.h"
#include "shell/statement_sources.h"

namespace qv {

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "qorvanel: %s\n", message.c_str());
  return kExitCannotRun;
}

// Results go to standard output when asked for, or by default when the statements themselves
// were typed (-e) or piped (-), so that they come back to where they came from.
// Statements given with -e or read from standard input.
bool statements_not_from_files(const CommandLine& line) {
  for (const StatementSource& source : line.sources) {
    if (source.kind != StatementSource::Kind::file) return true;
  }
  return false;
}

bool results_on_standard_output(const CommandLine& line) {
  if (line.results) return *line.results == "-";
  return statements_not_from_files(line);
}

}  // namespace

int batch_mode(Workspace& ws, const CommandLine& line) {
  if (!line.skip_autorun && ws.store.autorun.empty()) {
    return fail("Qorvanel.ini has no autorun entry, so nothing was run");
  }
  TextEncoding encoding = ws.store.preferences.encoding;
  // Every statement file is opened before anything is written, so a mistyped name leaves the
  // previous results file as it was.
  std::string problem;
  auto sources = open_sources(line.sources, encoding, problem);
  if (!sources) return fail(problem);

  // Pictures are saved when graphics mode ends; the user is told where on the screen.
  if (ws.graphics) {
    ws.graphics->notice = [&ws](const std::string& text) {
      ws.screen().write(text + "\n");
      ws.screen().flush();
    };
  }

  int problems = 0;
  DiscardSink unseen;
  RunHooks hooks;
  hooks.skip_autorun = line.skip_autorun;
  hooks.results_on_standard_output = results_on_standard_output(line);
  if (line.results && *line.results != "-") hooks.results_file = *line.results;
  // The autorun file's echo would mix with results on the screen, and is not what a user who
  // gave statements with -e or through a pipe asked to see.
  if (hooks.results_on_standard_output || statements_not_from_files(line)) {
    hooks.autorun_output = &unseen;
  }
  OpenedSource autorun{ws.store.autorun.empty() ? "" : ws.store.autorun.front(), 0, nullptr};
  hooks.autorun_style = reporting_style(autorun, encoding, problems);
  hooks.autorun_missing = [](const std::string& file, const std::string& why) {
    std::fprintf(stderr, "qorvanel: cannot open autorun file \"%s\": %s\n", file.c_str(),
                 why.c_str());
  };
  hooks.run_input = [&ws, &sources, encoding, &problems] {
    for (OpenedSource& source : *sources) {
      run_statements(ws, *source.lines, reporting_style(source, encoding, problems));
    }
  };
  RunOutcome outcome = run_program(ws, hooks);
  std::string results =
      hooks.results_on_standard_output ? "standard output" : "\"" + hooks.results_file + "\"";
  switch (outcome.end) {
    case RunEnd::complete: break;
    case RunEnd::no_autorun: return fail("Qorvanel.ini has no autorun entry, so nothing was run");
    case RunEnd::results_not_created:
      return fail("cannot create " + results + ": " + outcome.reason);
    case RunEnd::results_incomplete: return fail("could not write all results to " + results);
  }
  return problems > 0 ? kExitStatementProblems : 0;
}

}  // namespace qv
