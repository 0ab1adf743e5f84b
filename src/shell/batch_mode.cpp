#include "shell/batch_mode.h"

#include <cstdio>

#include "shell/runner.h"

namespace qv {

namespace {

constexpr const char* kResultsFile = "output";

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
  ws.graphics.notice = [&ws](const std::string& line) {
    ws.screen().write(line + "\n");
    ws.screen().flush();
  };

  const std::string& autorun = ws.store.autorun.front();
  if (!runfile(ws, autorun, reason)) {
    std::fprintf(stderr, "qorvanel: cannot open autorun file \"%s\": %s\n", autorun.c_str(),
                 reason.c_str());
  }
  ws.screen().flush();

  auto results = create_file_sink(kResultsFile, reason);
  if (!results) {
    ws.graphics.leave();
    return fail(std::string("cannot create \"") + kResultsFile + "\": " + reason);
  }
  ws.set_output(*results);
  run_statements(ws, *statements);
  ws.output_to_screen();
  ws.graphics.leave();
  if (!results->close()) {
    return fail(std::string("could not write all results to \"") + kResultsFile + "\"");
  }
  return 0;
}

}  // namespace qv
