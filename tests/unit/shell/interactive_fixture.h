// A headless interactive session in a scratch directory: the real screen code, scripted keys
// and services that record the commands they are given instead of running them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "io/channels.h"
#include "model/workspace.h"
#include "shell/interactive_shell.h"
#include "shell/interactive_window_output.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_keyboard.h"
#include "support/language_workspace.h"
#include "support/scratch_directory.h"
#include "support/scripted_keys.h"

namespace qv::test {

// Scripted keys that let a test look at the screen at the moment the script runs out, while
// the widget or action that reads them is still showing.
class ProbeKeys : public KeySource {
 public:
  ScriptedKeys script;
  std::function<void()> at_end;

  int read_code() override {
    int code = script.read_code();
    if (code < 0 && at_end) std::exchange(at_end, nullptr)();
    return code;
  }
};

class RecordingServices : public ShellServices {
 public:
  std::vector<std::string> commands;
  int text_mode_returns = 0;
  void run_command(const std::string& command) override { commands.push_back(command); }
  void return_to_text_mode() override { ++text_mode_returns; }
};

inline constexpr const char* kSettings =
    "windowcolor(1, 48, 48)\n"
    "windowcolor(2, 31, 27)\n"
    "windowcolor(3, 30, 27)\n"
    "windowcolor(4, 112, 112)\n"
    "windowcolor(14, 48, 63)\n"
    "error(62, \"The status line\")\n"
    "error(83, \"keys/\")\n"
    "error(84, \"lib/\")\n"
    "error(86, \"drivers/\")\n"
    "finame(\"input.sm\", 2)\n"
    "autorun(\"autorun.sm\")\n"
    "comma2(\",\")\n";

class InteractiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load(settings());
    write_file("autorun.sm", "output := math\nnumeric := off\n");
    write_file("input.sm", "x := 1\n");
  }
  virtual std::string settings() const { return kSettings; }

  void load(const std::string& settings) {
    StringLineSource source(settings);
    auto error = load_settings(ws.store, source, "test.ini");
    ASSERT_FALSE(error) << error->describe();
  }
  // Runs the session until the keys run out (or File/Exit); returns its exit status.
  int run_session() {
    ws.keyboard = &keyboard;
    return interactive_mode(ws, screen, keys, services);
  }

  // What the screen shows on a row, from a column on.
  std::string row_text(int row, int col = 0, int length = 80) const {
    return screen.screen_row_text(row).substr(static_cast<std::size_t>(col),
                                              static_cast<std::size_t>(length));
  }

  TextScreen screen;
  WindowOutput out{screen};
  LanguageWorkspace ws{out};
  ProbeKeys keys;
  WindowKeyboard keyboard{screen, keys, out};
  RecordingServices services;

 private:
  // The session runs in a directory of its own, made current.
  ScratchDirectory directory_{"qv_interactive"};
  CurrentDirectory in_directory_{directory_.path()};
};

}  // namespace qv::test
