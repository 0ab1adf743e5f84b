// Run: a fresh store, the autorun file echoed into the Output window, the input file run into
// "output", and "output" shown in the Output window.
#include <exception>
#include <memory>
#include <string_view>

#include "platform/faults.h"
#include "shell/interactive_shell.h"
#include "shell/runner.h"

namespace qv {

namespace {

constexpr const char* kResultsFile = "output";

// The results file of a Run. The runner flushes its output after every statement; the screen
// is shown then too, so what a statement drew appears while the run goes on.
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
class ScreenOutputAfterRun {
 public:
  explicit ScreenOutputAfterRun(Workspace& ws) : ws_(ws) {}
  ~ScreenOutputAfterRun() {
    ws_.output_to_screen();
    ws_.outfile.reset();
    try {
      ws_.graphics.leave();
    } catch (const std::exception&) {
      // Only reached when the run already failed; the picture is lost with it.
    }
  }
  ScreenOutputAfterRun(const ScreenOutputAfterRun&) = delete;
  ScreenOutputAfterRun& operator=(const ScreenOutputAfterRun&) = delete;

 private:
  Workspace& ws_;
};

}  // namespace

void InteractiveShell::run() {
  ws_.store.clear_for_run();
  // A Ctrl-C pressed while no statement ran must not stop the first statement of this run.
  clear_user_break();
  ws_.graphics.start_run();
  ScreenOutputAfterRun restore(ws_);

  int previous = screen_.current();
  screen_.select(window::output);
  screen_.clear();
  if (ws_.store.autorun.empty()) {
    screen_.select(previous);
    return;
  }
  ws_.output_to_screen();
  std::string autorun = ws_.store.autorun.front();
  std::string reason;
  if (!runfile(ws_, autorun, reason)) {
    ws_.write("Cannot open the autorun file " + autorun + ": " + reason + "\n");
  }
  ws_.screen().flush();

  // The input runs with the Output window still current, so that a line typed for readline is
  // echoed there: over the menu line it would wipe the bar, which is drawn only once.
  auto file = create_file_sink(kResultsFile, reason);
  if (!file) {
    screen_.select(previous);
    report_on_status_line(std::string("Cannot write ") + kResultsFile + ": " + reason);
    return;
  }
  ResultsFile results(std::move(file), ws_.screen());
  ws_.set_output(results);
  if (!ws_.store.finame.empty()) {
    std::string input = ws_.store.finame.front().name;
    if (!runfile(ws_, input, reason)) {
      ws_.write("Cannot open the input file " + input + ": " + reason + "\n");
    }
  }
  ws_.output_to_screen();
  if (!results.close()) {
    report_on_status_line(std::string("Not all results could be written to ") + kResultsFile);
  }
  screen_.select(previous);

  // A graphics statement may have left the screen in graphics mode.
  ws_.graphics.leave();
  services_.return_to_text_mode();
  editfile(kResultsFile, window::output);
  exposewindow(window::menu_line);
}

}  // namespace qv
