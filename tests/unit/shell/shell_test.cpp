/*
 * Drives whole interactive sessions through the InteractiveTest fixture. Scripted keys stand in
 * for the user, the text screen is read back cell by cell, and the recording services count
 * returns to text mode instead of touching the terminal. Checks that need the screen while a
 * window is still open go in keys.at_end, which runs once when the script runs out. Checks after
 * run_session see the state left once interactive_mode has returned. A run writes the file output
 * in the scratch directory, and the tests read that file to see what the input produced.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "interactive_fixture.h"
#include "runtime/faults.h"
#include "shell/interactive_shell.h"
#include "support/language_workspace.h"

namespace qv::test {
namespace {

TEST_F(InteractiveTest, ScreenHasMenuLineWindowsAndStatusLine) {
  // Current window 1 is the menu line. The attributes come from kSettings: frame 27 and text 31 on
  // the Input window from windowcolor(2, 31, 27), text 30 on the Output window from windowcolor(3,
  // 30, 27), and 112 on the status row as in windowcolor(4, 112, 112).
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 1);
    EXPECT_EQ(row_text(0, 0, 12), "  File  Inpu");
    EXPECT_EQ(row_text(1, 36, 7), " Input ");
    EXPECT_EQ(screen.screen_cell(1, 0).ch, 0xDA);
    EXPECT_EQ(screen.screen_cell(1, 0).attr, 27);
    EXPECT_EQ(screen.screen_cell(2, 1).attr, 31);
    // On 25 rows, the Input window's frame spans rows 1 to 9 and the Output window's rows 10 to
    // 23, leaving row 24 for the status line.
    EXPECT_EQ(screen.screen_cell(9, 79).ch, 0xD9);
    EXPECT_EQ(row_text(10, 36, 8), " Output ");
    EXPECT_EQ(screen.screen_cell(11, 1).attr, 30);
    EXPECT_EQ(screen.screen_cell(23, 0).ch, 0xC0);
    EXPECT_EQ(row_text(24), "The status line" + std::string(65, ' '));
    EXPECT_EQ(screen.screen_cell(24, 79).attr, 112);
  };
  EXPECT_EQ(run_session(), 0);
  EXPECT_EQ(screen.current(), 0);  // every window removed when the keys ran out
}

TEST(InteractiveSettings, EachWindowColourAndTheStatusTextAreNeeded) {
  const std::string complete(kSettings);
  const char* needed[] = {"windowcolor(1,", "windowcolor(2,", "windowcolor(3,", "windowcolor(4,",
                          "error(62,"};
  for (const char* entry : needed) {
    std::string settings;
    std::istringstream lines(complete);
    for (std::string line; std::getline(lines, line);) {
      // rfind at position 0 tests for a prefix, so each pass drops only the entry that starts with
      // that text and keeps the rest.
      if (line.rfind(entry, 0) != 0) settings += line + "\n";
    }
    Store store;
    StringLineSource source(settings);
    // The reduced settings still load, and only interactive_settings_problem notices the gap.
    ASSERT_FALSE(load_settings(store, source, "test.ini"));
    EXPECT_TRUE(interactive_settings_problem(store)) << entry;
  }
  Store store;
  StringLineSource source(complete);
  ASSERT_FALSE(load_settings(store, source, "test.ini"));
  EXPECT_FALSE(interactive_settings_problem(store));

  StringSink sink;
  // This workspace's store has loaded nothing, so interactive_mode refuses with status 1 and
  // leaves no window behind.
  LanguageWorkspace empty(sink);
  TextScreen screen;
  ScriptedKeys keys;
  RecordingServices services;
  EXPECT_EQ(interactive_mode(empty, screen, keys, services), 1);
  EXPECT_EQ(screen.current(), 0);
}

TEST_F(InteractiveTest, ExitEndsWithStatusZeroAndAClearScreen) {
  // File/Exit ends the session before the trailing r is read, so the script is left unfinished and
  // nothing was run.
  keys.script.type("fe").type("r");
  EXPECT_EQ(run_session(), 0);
  EXPECT_EQ(screen.current(), 0);
  EXPECT_EQ(screen.screen_row_text(0), std::string(80, ' '));
  EXPECT_FALSE(keys.script.exhausted());
  EXPECT_EQ(services.text_mode_returns, 0);
}

TEST_F(InteractiveTest, RunWritesOutputAndShowsItInTheOutputWindow) {
  // The stale file must be replaced by the run, not appended to.
  write_file("output", "stale results\n");
  keys.script.type("r").press(key::escape);
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 1);  // the menu line is current again
    bool shown = false;
    // Rows 11 to 22 lie inside the Output window's frame.
    for (int row = 11; row < 23; ++row)
      shown = shown || row_text(row).find("IN:  x := 1") != std::string::npos;
    EXPECT_TRUE(shown);
  };
  run_session();
  std::string results = read_file("output");
  EXPECT_EQ(results.rfind("IN:  x := 1\n", 0), 0u) << results;
  EXPECT_EQ(results.find("stale"), std::string::npos);
  EXPECT_EQ(results.find("output := math"), std::string::npos);  // the autorun echo is not there
  EXPECT_EQ(services.text_mode_returns, 1);
  // A run records the menu state as one pdwstate entry, with the symbol down and a first field of
  // 0.
  ASSERT_EQ(ws.store.pdwstate.size(), 1u);
  EXPECT_EQ(ws.store.pdwstate[0].symbol, "down");
  EXPECT_EQ(ws.store.pdwstate[0].a, 0);
}

TEST_F(InteractiveTest, AutorunEchoAppearsInTheOutputWindow) {
  // readchar waits for a key, so the script runs out mid-run and at_end sees the Output window as
  // it fills, with window 3 current.
  write_file("autorun.sm", "output := math\nreadchar\n");
  keys.script.type("r");
  keys.at_end = [this] {  // readchar waits
    EXPECT_EQ(screen.current(), 3);
    EXPECT_EQ(row_text(11, 1, 20), "IN:  output := math ");
    EXPECT_EQ(row_text(12, 1, 20), "OUT: output := math ");
    EXPECT_EQ(row_text(13, 1, 14), "IN:  readchar ");
  };
  run_session();
  // at_end is cleared once it has run, so null here proves the checks above took place.
  EXPECT_TRUE(keys.at_end == nullptr);
}

TEST_F(InteractiveTest, RunReturnsToTextModeBeforeShowingTheResults) {
  write_file("input.sm", "graph\nputpixel(1, 1, 4)\n");
  int shown_in_graphics_mode = 0;  // the terminal paints the picture when the screen is flushed
  // Counts flushes made while the graphics screen is on, and a run of this input is expected to
  // give two.
  out.on_flush = [&] { shown_in_graphics_mode += ws.graphics_screen.on() ? 1 : 0; };
  keys.script.type("r");
  keys.at_end = [this] {  // the Output window's editor waits
    EXPECT_EQ(screen.current(), 3);
    // By the time the editor waits, graphics mode is off, the picture has been saved as graph.png,
    // and text mode was restored once.
    EXPECT_FALSE(ws.graphics_screen.on());
    EXPECT_TRUE(std::filesystem::exists("graph.png"));
    EXPECT_EQ(services.text_mode_returns, 1);
  };
  run_session();
  EXPECT_EQ(shown_in_graphics_mode, 2);
  EXPECT_NE(read_file("output").find("IN:  graph"), std::string::npos) << read_file("output");
}

// A line typed for readline was echoed over the menu line, and its line end scrolled the
// whole bar away.
TEST_F(InteractiveTest, ReadlineDuringARunLeavesTheMenuLineAlone) {
  write_file("input.sm", "readline\n");
  // abc answers readline, and Escape then leaves the Output window, so the menu line is current at
  // the end.
  keys.script.type("r").type("abc").press(key::enter).press(key::escape);
  keys.at_end = [this] {
    EXPECT_EQ(row_text(0, 0, 20), "  File  Input  Run  ");
    EXPECT_EQ(screen.current(), 1);
  };
  run_session();
  EXPECT_NE(read_file("output").find("OUT: abc\n"), std::string::npos) << read_file("output");
}

TEST_F(InteractiveTest, RunForgetsTheVariablesOfThePreviousRun) {
  write_file("input.sm", "z\nz := 7\n");
  // Two runs happen in one session. The start of the file shows z still unknown in the later run,
  // so z := 7 from the earlier run was forgotten, and each run returns to text mode once.
  keys.script.type("r").press(key::escape).type("r").press(key::escape);
  run_session();
  EXPECT_EQ(read_file("output").rfind("IN:  z\nOUT: z\n", 0), 0u) << read_file("output");
  EXPECT_EQ(services.text_mode_returns, 2);
}

TEST_F(InteractiveTest, BreakPressedBeforeARunDoesNotStopIt) {
  write_file("input.sm", "k := 0\nrepeat(k := k + 1, k > 499)\nk\n");
  keys.script.type("r").press(key::escape);
  // The break flag is raised before the session starts, yet the 500-step loop must still finish.
  // The flag is cleared afterwards so that later tests start without it.
  request_user_break();
  run_session();
  clear_user_break();
  std::string results = read_file("output");
  EXPECT_NE(results.find("OUT: 500"), std::string::npos) << results;
  EXPECT_EQ(results.find("1040"), std::string::npos) << results;
}

TEST_F(InteractiveTest, WithoutAutorunRunOnlyClearsTheOutputWindow) {
  // With no autorun entry, Run writes no output file and never leaves text mode.
  ws.store.autorun.clear();
  keys.script.type("r");
  run_session();
  EXPECT_FALSE(std::filesystem::exists("output"));
  EXPECT_EQ(services.text_mode_returns, 0);
}

TEST_F(InteractiveTest, WithoutInputFileRunRunsTheAutorunOnlyAndInputDoesNothing) {
  // With no input file, each Run runs the autorun file alone, whose echo stays out of the output
  // file. Input opens nothing, and every scripted key is consumed.
  ws.store.finame.clear();
  keys.script.type("r").press(key::escape).type("i").type("r").press(key::escape);
  run_session();
  EXPECT_EQ(read_file("output"), "");
  EXPECT_EQ(services.text_mode_returns, 2);
  EXPECT_TRUE(keys.script.exhausted());
}

}  // namespace
}  // namespace qv::test
