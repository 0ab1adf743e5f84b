#include "eval/run_driver.h"

#include <exception>
#include <memory>
#include <string_view>

#include "eval/statement_runner.h"
#include "io/channels.h"
#include "runtime/faults.h"

namespace qv {

namespace {

// The results file. The runner flushes its output after every statement; the screen is
// flushed then too, so what a statement drew appears while the run goes on.
class ResultsFile : public OutputSink {
 public:
  ResultsFile(std::unique_ptr<StreamSink> file, OutputSink& screen)
      : file_(std::move(file)), screen_(screen) {}
  void flush() override {
    file_->flush();
    screen_.flush();
  }
  // Closes the file; false when not everything reached it.
  bool close() { return file_->close() && !failed(); }

 protected:
  void put(std::string_view text) override {
    file_->write(text);
    if (file_->failed()) mark_failed();
  }

 private:
  std::unique_ptr<StreamSink> file_;
  OutputSink& screen_;
};

// Output goes back to the screen and the screen to text mode however the run ends; a file left
// open by openfile is closed so that it is complete on disk after the run.
class ScreenAfterRun {
 public:
  explicit ScreenAfterRun(Workspace& ws) : ws_(ws) {}
  ~ScreenAfterRun() {
    ws_.output_to_screen();
    ws_.outfile.reset();
    if (!ws_.graphics) return;
    try {
      ws_.graphics->leave();
    } catch (const std::exception&) {
      // Only reached when the run already failed; the picture is lost with it.
    }
  }
  ScreenAfterRun(const ScreenAfterRun&) = delete;
  ScreenAfterRun& operator=(const ScreenAfterRun&) = delete;

 private:
  Workspace& ws_;
};

}  // namespace

RunOutcome run_program(Workspace& ws, const RunHooks& hooks) {
  if (!hooks.skip_autorun && ws.store.autorun.empty()) return RunOutcome{RunEnd::no_autorun, ""};
  // A Ctrl-C pressed while no statement ran must not stop the first statement of this run.
  clear_user_break();
  if (ws.graphics) ws.graphics->start_run();
  ScreenAfterRun restore(ws);

  std::string reason;
  if (!hooks.skip_autorun) {
    if (hooks.autorun_output) {
      ws.set_output(*hooks.autorun_output);
    } else {
      ws.output_to_screen();
    }
    const std::string autorun = ws.store.autorun.front();
    if (!runfile(ws, autorun, reason, hooks.autorun_style) && hooks.autorun_missing) {
      hooks.autorun_missing(autorun, reason);
    }
    ws.output_to_screen();
    ws.screen().flush();
  }

  TextEncoding encoding = ws.store.preferences.encoding;
  std::unique_ptr<StreamSink> file = hooks.results_on_standard_output
                                         ? std::make_unique<StreamSink>(stdout, false, encoding)
                                         : create_file_sink(hooks.results_file, reason, encoding);
  if (!file) return RunOutcome{RunEnd::results_not_created, reason};
  ResultsFile results(std::move(file), ws.screen());
  ws.set_output(results);
  hooks.run_input();
  ws.output_to_screen();
  if (!results.close()) return RunOutcome{RunEnd::results_incomplete, ""};
  return RunOutcome{};
}

}  // namespace qv
