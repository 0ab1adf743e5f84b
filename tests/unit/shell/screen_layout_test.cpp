#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "interactive_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The settings with the status texts of the widgets.
class StatusTextsTest : public InteractiveTest {
 protected:
  std::string settings() const override {
    return std::string(kSettings) +
           "error(63, \"Editor keys\")\n"
           "error(64, \"Help keys\")\n"
           "error(65, \"List keys\")\n"
           "error(66, \"Open keys\")\n";
  }

  int run_with(const ScreenOptions& options) {
    ws.keyboard = &keyboard;
    return interactive_mode(ws, screen, keys, services, options);
  }
};

// On 24 lines the Output window is a line shorter and the status line is the last row.
TEST_F(StatusTextsTest, TwentyFourRowsTakeALineFromTheOutputWindow) {
  keys.at_end = [this] {
    EXPECT_EQ(row_text(10, 36, 8), " Output ");
    EXPECT_EQ(screen.screen_cell(22, 0).ch, 0xC0);  // the Output window's bottom frame
    EXPECT_EQ(row_text(23), "The status line" + std::string(65, ' '));
    EXPECT_EQ(row_text(24), std::string(80, ' '));
    EXPECT_EQ(row_text(0, 0, 12), "  File  Inpu");
  };
  ScreenOptions options;
  options.rows = 24;
  EXPECT_EQ(run_with(options), 0);
}

// While a widget has the keys the status line tells its keys; the menu's text comes back.
TEST_F(StatusTextsTest, TheStatusLineTellsWhereTheKeysGo) {
  write_file("help/qorvanel.h01", "Contents\n");
  write_file("keys/alpha.key", "alpha\n");
  struct Case {
    const char* keys;
    const char* status;
  };
  const Case cases[] = {
      {"i", "Editor keys"},  // the Input window's editor
      {"r", "Editor keys"},  // after Run, the Output window's editor
      {"o", "Editor keys"}, {"hc", "Help keys"}, {"ki", "List keys"}, {"fo", "Open keys"},
  };
  for (const Case& c : cases) {
    keys.script = ScriptedKeys();
    keys.script.type(c.keys);
    keys.at_end = [&] {
      EXPECT_EQ(row_text(24).substr(0, 20), (c.status + std::string(20, ' ')).substr(0, 20))
          << c.keys;
    };
    run_session();
    keys.script = ScriptedKeys();
    keys.script.type(c.keys).press(key::escape);
    keys.at_end = [&] { EXPECT_EQ(row_text(24, 0, 15), "The status line") << c.keys; };
    run_session();
  }
}

// Settings without the texts leave the status line as it is.
TEST_F(InteractiveTest, WithoutStatusTextsTheStatusLineStays) {
  keys.script.type("i");
  keys.at_end = [this] { EXPECT_EQ(row_text(24, 0, 15), "The status line"); };
  run_session();
}

// The help lies beside settings read from another directory.
TEST_F(InteractiveTest, HelpLiesBesideTheSettings) {
  ws.store.preferences.settings_directory = "installed/";
  write_file("installed/help/qorvanel.h01", "Installed contents\n");
  keys.script.type("hc");
  keys.at_end = [this] { EXPECT_EQ(row_text(2, 1, 18), "Installed contents"); };
  run_session();
}

TEST_F(StatusTextsTest, RunCanLeaveOutTheAutorunFile) {
  write_file("autorun.sm", "output := math\ny := 5\n");
  write_file("input.sm", "y\n");
  keys.script.type("r").press(key::escape);
  ScreenOptions options;
  options.skip_autorun = true;
  run_with(options);
  EXPECT_EQ(read_file("output"), "IN:  y\nOUT: y\n");
}

// File/Open goes into a folder and back up, and opens the file chosen there.
TEST_F(InteractiveTest, OpenWalksTheFolders) {
  write_file("sub/c.sm", "c := 3\n");
  write_file("sub/deeper/d.txt", "");
  std::string directory = fs::current_path().string();
  keys.script.type("fo").type("s").press(key::enter);
  keys.at_end = [this, directory] {
    std::string title = (" Directory: " + directory + "/sub/ ").substr(0, 70);
    EXPECT_NE(row_text(3).find(title), std::string::npos) << row_text(3);
    EXPECT_NE(row_text(4).find("../"), std::string::npos);
    EXPECT_NE(row_text(5).find("deeper/"), std::string::npos);
    EXPECT_NE(row_text(6).find("c.sm"), std::string::npos);
  };
  run_session();

  // Enter takes the first *.sm file, chosen from the start.
  keys.script = ScriptedKeys();
  keys.script.type("fo").type("s").press(key::enter).press(key::enter).press(key::escape);
  run_session();
  EXPECT_EQ(ws.store.finame.front().name, "sub/c.sm");

  // "../" leads back up.
  keys.script = ScriptedKeys();
  keys.script.type("fo").type("s").press(key::enter).special(key::home).press(key::enter);
  keys.script.type("i").press(key::enter).press(key::escape);
  run_session();
  EXPECT_EQ(ws.store.finame.front().name, "input.sm");
}

}  // namespace
}  // namespace qv::test
