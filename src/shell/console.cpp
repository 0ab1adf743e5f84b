#include "shell/console.h"

#include <cstdio>

#include "eval/statement_runner.h"
#include "parser/tokenizer.h"
#include "runtime/faults.h"
#include "shell/console_input.h"
#include "shell/statement_sources.h"

namespace qv {

namespace {

// Runs one gathered statement; its result, or its message, is written to the screen.
void run_typed(Workspace& ws, const std::string& statement, const RunStyle& style) {
  StringLineSource source(statement);
  run_statements(ws, source, style);
  ws.out().flush();
}

}  // namespace

ConsoleReader::Got StreamReader::read_line(bool, std::string& line) {
  return lines_->read_line(line) ? Got::line : Got::end;
}

int console_mode(Workspace& ws, const CommandLine& line, ConsoleReader& reader) {
  TextEncoding encoding = ws.store.preferences.encoding;
  std::string problem;
  auto sources = open_sources(line.sources, encoding, problem);
  if (!sources) {
    std::fprintf(stderr, "qorvanel: %s\n", problem.c_str());
    return kExitCannotRun;
  }
  int problems = 0;
  if (ws.graphics) {
    ws.graphics->start_run();
    ws.graphics->notice = [&ws](const std::string& text) { ws.screen().write(text + "\n"); };
  }

  // The autorun file sets the user's defaults; its echo is not what the user asked to see,
  // but its problems are told.
  if (!line.skip_autorun && !ws.store.autorun.empty()) {
    DiscardSink unseen;
    ws.set_output(unseen);
    OpenedSource autorun{ws.store.autorun.front(), 0, nullptr};
    std::string reason;
    if (!runfile(ws, autorun.name, reason, reporting_style(autorun, encoding, problems))) {
      std::fprintf(stderr, "qorvanel: cannot open autorun file \"%s\": %s\n", autorun.name.c_str(),
                   reason.c_str());
    }
    ws.output_to_screen();
  }

  RunStyle style;
  style.echo = false;
  style.problem = [&problems](int, const std::string&) { ++problems; };
  for (OpenedSource& source : *sources) {
    run_statements(ws, *source.lines, style);
    ws.out().flush();
  }

  StatementGatherer statement;
  std::string typed;
  for (;;) {
    ConsoleReader::Got got = reader.read_line(statement.started(), typed);
    if (got == ConsoleReader::Got::interrupted) {
      statement.take();
      clear_user_break();
      continue;
    }
    // At the end of the input an unfinished statement still runs, so its error is shown.
    if (got == ConsoleReader::Got::end && !statement.started()) break;
    if (got == ConsoleReader::Got::line) statement.add(typed);
    if (got == ConsoleReader::Got::line && !statement.complete()) continue;
    std::string text = statement.take();
    if (tokenize(text).empty()) continue;
    reader.remember(text);
    // A Ctrl-C typed while no statement ran is not meant for this one.
    clear_user_break();
    run_typed(ws, text, style);
    if (got == ConsoleReader::Got::end) break;
  }
  ws.output_to_screen();
  if (ws.graphics) {
    ws.graphics->leave();
    ws.graphics->notice = nullptr;
  }
  ws.screen().flush();
  return problems > 0 ? kExitStatementProblems : 0;
}

}  // namespace qv
