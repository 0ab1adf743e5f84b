/*
 * Drives the interactive shell's File menu and its Input and Output editors with scripted key
 * presses, in the current directory the fixture prepares. Each test writes the files it needs and
 * fills keys.script. It may also set keys.at_end, which inspects the screen and the store once the
 * script runs out. run_session then plays the script, and afterwards the test checks the files on
 * disk and the file names kept in ws.store.finame. Key presses pile up in the script, so a test
 * that runs a second session first replaces it with a fresh ScriptedKeys.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "interactive_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

TEST_F(InteractiveTest, InputEditorWritesTheFileOnlyWhenChanged) {
  write_file("input.sm", "a\r\nb\r\n");
  // Setting the time an hour back lets a needless rewrite show up as a changed time, even on a
  // file system with coarse time stamps.
  auto old_time = fs::last_write_time("input.sm") - std::chrono::hours(1);
  fs::last_write_time("input.sm", old_time);
  keys.script.type("i").press(key::escape);
  run_session();
  EXPECT_EQ(read_file("input.sm"), "a\r\nb\r\n");
  EXPECT_EQ(fs::last_write_time("input.sm"), old_time);

  keys.script = ScriptedKeys();
  // Typing q puts the file in the changed state, and the save writes plain line ends: "a\r\nb\r\n"
  // comes back as "qa\nb\n".
  keys.script.type("i").type("q").press(key::escape);
  run_session();
  EXPECT_EQ(read_file("input.sm"), "qa\nb\n");
}

TEST_F(InteractiveTest, EditsThatCannotBeSavedAreReportedUntilTheNextChoice) {
  // The directory does not exist, so saving the edited file fails and row 24 must report it.
  ws.store.finame.front().name = "missing/input.sm";
  keys.script.type("i").type("q").press(key::escape);
  keys.at_end = [this] {
    EXPECT_EQ(row_text(24, 0, 48), "Could not save missing/input.sm: the changes are");
    EXPECT_EQ(screen.screen_cell(24, 0).attr, 112);
  };
  run_session();

  keys.script = ScriptedKeys();
  // After the failed save the Input item is chosen again and left; at that choice row 24 goes back
  // to its usual status text.
  keys.script.type("i").type("q").press(key::escape).type("i").press(key::escape);
  keys.at_end = [this] { EXPECT_EQ(row_text(24, 0, 15), "The status line"); };
  run_session();
}

TEST_F(InteractiveTest, InputOnADeletedFileCreatesItEmpty) {
  fs::remove("input.sm");
  keys.script.type("i");
  keys.at_end = [this] {
    // at_end runs while the editor still waits for keys, so the file must already exist when the
    // Input item opens it.
    EXPECT_EQ(screen.current(), 2);  // the editor is waiting in the Input window
  };
  run_session();
  EXPECT_TRUE(fs::exists("input.sm"));
  EXPECT_EQ(read_file("input.sm"), "");
}

TEST_F(InteractiveTest, OutputEditsAreSavedForSaveOutput) {
  write_file("output", "IN:  x\n");
  keys.script.type("o").type("z").press(key::escape);
  // The first escape leaves the Output editor; fs then asks for a name, and both files must hold
  // the edit.
  keys.script.press(key::escape).type("fs").type("copy.out").press(key::enter);
  run_session();
  EXPECT_EQ(read_file("output"), "zIN:  x\n");
  EXPECT_EQ(read_file("copy.out"), "zIN:  x\n");
}

TEST_F(InteractiveTest, NewAsksInItsWindowAndEmptiesAnExistingFile) {
  keys.script.type("fn");
  // The script stops while the New question is open, so no name is given and finame still holds
  // input.sm afterwards.
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 82);
    EXPECT_EQ(screen.screen_cell(4, 3).ch, 0xDA);  // one row below the item's row 3
    EXPECT_EQ(screen.screen_cell(6, 32).ch, 0xD9);
    EXPECT_EQ(row_text(4, 12, 12), "New Filename");
    EXPECT_EQ(screen.screen_cell(5, 4).attr, 14);
  };
  run_session();
  EXPECT_EQ(ws.store.finame.front().name, "input.sm");

  write_file("new.sm", "old text\n");
  keys.script = ScriptedKeys();
  keys.script.type("fn").type("new.sm").press(key::enter).press(key::escape);
  run_session();
  EXPECT_EQ(read_file("new.sm"), "");
  ASSERT_EQ(ws.store.finame.size(), 1u);
  EXPECT_EQ(ws.store.finame.front().name, "new.sm");
  // Naming an existing file empties it and replaces the single finame entry with one for that
  // file, tied to window 2.
  EXPECT_EQ(ws.store.finame.front().window, 2);
}

TEST_F(InteractiveTest, EscapeOrAnEmptyNameEndsAFileCommand) {
  write_file("output", "results\n");
  // New is left once by escape and once by an empty name. Then Save input is left by escape and
  // Save output by an empty name.
  keys.script.type("fn").press(key::escape).type("n").press(key::enter);
  keys.script.type("i").press(key::escape).type("s").press(key::enter);
  keys.at_end = [this] { EXPECT_EQ(screen.current(), 8); };  // back in the File curtain
  run_session();
  EXPECT_EQ(ws.store.finame.front().name, "input.sm");
  int files = 0;
  // Only entries are counted; nothing new in the directory means none of those commands wrote a
  // file.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::current_path())) ++files;
  EXPECT_EQ(files, 3);  // autorun.sm, input.sm, output
  EXPECT_TRUE(services.commands.empty());
}

TEST_F(InteractiveTest, SaveInputCopiesTheInputFile) {
  keys.script.type("fi").type("keep.sm").press(key::enter);
  run_session();
  EXPECT_EQ(read_file("keep.sm"), "x := 1\n");

  // With no file names kept, Save input asks no question and stays in the curtain.
  ws.store.finame.clear();
  keys.script = ScriptedKeys();
  keys.script.type("fi");
  keys.at_end = [this] { EXPECT_EQ(screen.current(), 8); };  // no question asked
  run_session();
}

TEST_F(InteractiveTest, DosShellHandsTheCommandToTheInterpreter) {
  keys.script.type("fd").type("ls -l").press(key::enter);
  // An empty command entered with Enter is still handed over as "", while escape hands over
  // nothing.
  keys.script.type("d").press(key::enter).type("d").press(key::escape);
  run_session();
  EXPECT_EQ(services.commands, (std::vector<std::string>{"ls -l", ""}));
}

TEST_F(InteractiveTest, OpenOffersEveryFileSmFilesFirst) {
  write_file("b.sm", "b := 2\n");
  write_file("a.txt", "");
  keys.script.type("fo");
  std::string directory = fs::current_path().string();
  keys.at_end = [this, directory] {
    EXPECT_EQ(screen.current(), 11);
    // The title is cut to the frame when the directory's name is long.
    std::string title = (" Directory: " + directory + "/ ").substr(0, 70);
    EXPECT_NE(row_text(3).find(title), std::string::npos) << row_text(3);
    EXPECT_NE(row_text(4).find("../"), std::string::npos);
    EXPECT_NE(row_text(5).find("autorun.sm"), std::string::npos);
    EXPECT_NE(row_text(8).find("a.txt"), std::string::npos);
  };
  run_session();
  EXPECT_EQ(ws.store.finame.front().name, "input.sm");

  // The other files come after the *.sm files.
  keys.script = ScriptedKeys();
  // End moves to the last entry of the list, and that entry is a.txt, the one file that does not
  // end in .sm.
  keys.script.type("fo").special(key::end).press(key::enter).press(key::escape);
  run_session();
  ASSERT_EQ(ws.store.finame.size(), 1u);
  EXPECT_EQ(fs::path(ws.store.finame.front().name).filename(), "a.txt");

  keys.script = ScriptedKeys();
  keys.script.type("fo").type("b").press(key::enter).press(key::escape);
  keys.script.press(key::escape).type("r").press(key::escape);
  run_session();
  EXPECT_EQ(fs::path(ws.store.finame.front().name).filename(), "b.sm");
  // rfind with position 0 only matches at the start, so this checks that output begins with the
  // run of b.sm.
  EXPECT_EQ(read_file("output").rfind("IN:  b := 2", 0), 0u) << read_file("output");
}

}  // namespace
}  // namespace qv::test
