/*
 * Exercises the Help, Keys and Color menus through scripted sessions. A help item loads its file
 * into the help window, and the keyword and library indexes list files and show the chosen one.
 * Color choices change what is drawn on screen. NoHelpColourTest takes the colour line for window
 * 14 out of the settings, and without it the help choices and the keyword index leave the shell in
 * the curtain.
 */
#include <gtest/gtest.h>

#include "interactive_fixture.h"

namespace qv::test {
namespace {

TEST_F(InteractiveTest, HelpItemsShowTheirFilesInTheHelpWindow) {
  struct Case {
    const char* keys;
    const char* file;
  };
  // Each help file holds a line that names it, so the probe can tell which file the key pair
  // loaded.
  const Case cases[] = {
      {"hc", "help/qorvanel.h01"}, {"hl", "help/qorvanel.h15"}, {"ec", "help/qorvanel.h31"},
      {"ep", "help/qorvanel.h49"}, {"kt", "help/qorvanel.h61"}, {"ka", "help/qorvanel.h62"},
  };
  for (const Case& c : cases) {
    write_file(c.file, std::string("This is ") + c.file + "\n");
    keys.script = ScriptedKeys();
    keys.script.type(c.keys);
    // probed proves at_end ran; if the session ended before the script ran out, the checks inside
    // would silently never run.
    bool probed = false;
    keys.at_end = [&] {
      probed = true;
      // The help window takes the screen between the menu line and the status line.
      EXPECT_EQ(screen.current(), 14) << c.keys;
      EXPECT_EQ(row_text(1, 37, 6), " Help ") << c.keys;
      // "This is " and "help/qorvanel.h01" take 8 + 17 = 25 columns, so the last 5 of the 30 read
      // must be blank padding.
      EXPECT_EQ(row_text(2, 1, 30), std::string("This is ") + c.file + "     ") << c.keys;
      EXPECT_EQ(screen.screen_cell(2, 1).attr, 48);
      EXPECT_EQ(screen.screen_cell(1, 0).attr, 63);
      EXPECT_EQ(screen.screen_cell(23, 79).ch, 0xD9);
    };
    run_session();
    EXPECT_TRUE(probed) << c.keys;
  }
}

TEST_F(InteractiveTest, LeavingHelpReturnsToTheCurtain) {
  write_file("help/qorvanel.h02", "Brief\n");
  keys.script.type("hb").press(key::escape);
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 8);
    // The area where help text stood (row 12) is blank again, so leaving help removes its text.
    EXPECT_EQ(row_text(12, 2, 5), "     ");
  };
  run_session();
}

class NoHelpColourTest : public InteractiveTest {
  std::string settings() const override {
    std::string text = kSettings;
    // Erases exactly one settings line, measured by its own text, starting where find locates it
    // in kSettings.
    text.erase(text.find("windowcolor(14"), std::string("windowcolor(14, 48, 63)\n").size());
    return text;
  }
};

TEST_F(NoHelpColourTest, HelpChoicesDoNothing) {
  write_file("help/qorvanel.h01", "Contents\n");
  write_file("keys/alpha.key", "alpha\n");
  // The keyword index choice ki also ends in the curtain here, not only the help choice hc.
  keys.script.type("hc").press(key::escape).type("ki").press(key::enter);
  keys.at_end = [this] { EXPECT_EQ(screen.current(), 8); };
  run_session();
}

TEST_F(InteractiveTest, KeywordIndexListsKeyFilesAndEscapeReturnsToTheCurtain) {
  write_file("keys/alpha.key", "About alpha\n");
  write_file("keys/other.txt", "");
  keys.script.type("ki");
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 11);
    EXPECT_NE(row_text(3).find(" Index of keyword in first 8 letters "), std::string::npos);
    EXPECT_NE(row_text(4).find("alpha.key"), std::string::npos);
    // Only the .key file is listed; other.txt in the same directory is left out.
    EXPECT_EQ(row_text(4).find("other"), std::string::npos);
    EXPECT_EQ(screen.screen_cell(3, 3).attr, 2);
    EXPECT_EQ(screen.screen_cell(10, 70).attr, 15);
  };
  run_session();

  keys.script = ScriptedKeys();
  keys.script.type("ki").press(key::escape);
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 8);
    // The escape leaves exactly one pdwstate entry, with field a equal to 3.
    ASSERT_EQ(ws.store.pdwstate.size(), 1u);
    EXPECT_EQ(ws.store.pdwstate[0].a, 3);
  };
  run_session();

  keys.script = ScriptedKeys();
  keys.script.type("ki").press(key::enter);
  // Enter on the listed key file shows its text in the window, as a help item does.
  keys.at_end = [this] { EXPECT_EQ(row_text(12, 2, 11), "About alpha"); };
  run_session();
}

TEST_F(InteractiveTest, LibraryIndexShowsTheLibrarySource) {
  write_file("lib/sq.LI", "sq(x_) := x^2\n");
  keys.script.type("kl").press(key::enter);
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 14);
    EXPECT_EQ(row_text(12, 2, 13), "sq(x_) := x^2");
    EXPECT_NE(row_text(3).find(" Library index "), std::string::npos);  // the list stays below
  };
  run_session();
}

TEST_F(InteractiveTest, ColourOfTheMenuLineChangesButHighlightsKeepTheLoadedOne) {
  // Menu line: foreground one step up, applied; then the highlight moves from Color to Help.
  keys.script.type("cm").special(key::right).press(key::enter);
  keys.script.press(key::escape).special(key::right);
  keys.at_end = [this] {
    EXPECT_EQ(screen.screen_cell(0, 0).attr, 0x31);
    EXPECT_EQ(screen.screen_cell(0, 29).attr, 0x30);  // Color, redrawn with the loaded attribute
    EXPECT_EQ(screen.screen_cell(0, 53).attr, 0x03);  // Help highlighted
  };
  run_session();
  // 48 is 0x30, the attribute cell (0,29) keeps, so the stored text colour of window 1 stays as
  // loaded while cell (0,0) shows 0x31.
  EXPECT_EQ(ws.store.window_color(1)->text, 48);
}

TEST_F(InteractiveTest, InputBorderRecoloursTheFrameOnly) {
  keys.script.type("cb").special(key::right).press(key::enter);
  keys.at_end = [this] {
    EXPECT_EQ(screen.current(), 8);
    // The frame cell takes the new attribute, 28, while the inner cell (2,1) keeps 31.
    EXPECT_EQ(screen.screen_cell(1, 0).attr, 28);
    EXPECT_EQ(screen.screen_cell(2, 1).attr, 31);
  };
  run_session();

  keys.script = ScriptedKeys();
  keys.script.type("cw").special(key::right).press(key::escape);  // escape keeps the colour
  keys.at_end = [this] { EXPECT_EQ(screen.screen_cell(11, 1).attr, 30); };
  run_session();
}

}  // namespace
}  // namespace qv::test
