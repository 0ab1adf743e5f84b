/*
 * Tests choose_file, which lists the files in a directory that match a DOS-style mask inside a
 * framed window and returns the full path of the chosen file, or nullopt. The fixture makes the
 * window in SetUp and gives each test a fresh scratch directory. make_files fills it with empty
 * files, and choose runs the chooser over it with "*.sm" unless another mask is given. Screen
 * checks read rows and cells back at positions that follow from the window's place and size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/scripted_keys.h"
#include "textui/widget_colour.h"
#include "textui/widget_file_chooser.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedKeys;

// A fresh directory with the given empty files, removed afterwards.
class FileChooserTest : public ::testing::Test {
 protected:
  // The window sits at row 3, column 3 and is 9 rows by 77 columns; its frame leaves the 7 by 75
  // inside that the checks below rely on.
  void SetUp() override { screen.create(11, 15, 2, " Directory ", 3, 3, 9, 77); }

  void make_files(const std::vector<std::string>& names) {
    for (const std::string& name : names) test::write_file(directory.path() / name, "");
  }
  std::string dir() const { return directory.path().string(); }
  std::string path_of(const std::string& name) const { return directory.file(name); }
  std::optional<std::string> choose(ScriptedKeys keys, const std::string& mask = "*.sm") {
    return choose_file(screen, keys, dir(), mask);
  }

  TextScreen screen;
  test::ScratchDirectory directory{"qv_chooser"};
};

TEST_F(FileChooserTest, ListsMatchingFilesSortedCaseBlind) {
  make_files({"beta.sm", "Alpha.SM", "gamma.txt", "delta.sm"});
  // A directory whose name fits the mask is still left out of the list.
  fs::create_directories(fs::path(dir()) / "sub.sm");  // directories are not offered
  ScriptedKeys keys;
  keys.press(key::escape);
  // Escape gives nothing back, but the list has already been drawn and can be checked.
  EXPECT_EQ(choose_file(screen, keys, dir(), "*.sm"), std::nullopt);
  // Inside starts at screen row 4, column 4; each name sits one cell into its column.
  EXPECT_EQ(screen.screen_row_text(4).substr(5, 8), "Alpha.SM");
  EXPECT_EQ(screen.screen_row_text(5).substr(5, 7), "beta.sm");
  EXPECT_EQ(screen.screen_row_text(6).substr(5, 8), "delta.sm");
  // Only three names match, so the fourth row of the inside stays blank; "gamma.txt" fails the
  // mask.
  EXPECT_EQ(screen.screen_row_text(7).substr(4, 10), std::string(10, ' '));
  EXPECT_EQ(screen.screen_cell(4, 5).attr, 0x78);  // 15 reversed: the chosen name
  EXPECT_EQ(screen.screen_cell(5, 5).attr, 15);
}

TEST_F(FileChooserTest, KeysChooseTheFile) {
  // With 7 rows per column, the ten names fill the first column from "a1.sm" to "e.sm" and put
  // "f.sm" to "h.sm" in the second. Right therefore moves from "a1.sm" to "f.sm", and page down
  // reaches the last name.
  make_files({"a1.sm", "a2.sm", "b.sm", "c.sm", "ca.sm", "d.sm", "e.sm", "f.sm", "g.sm", "h.sm"});
  struct Case {
    const char* name;
    ScriptedKeys keys;
    const char* chosen;
  };
  // Type-ahead matches name prefixes regardless of case. "ce" starts no name, so the "e" starts a
  // new search and finds "e.sm". Backspace drops the "a" of "ca", and the "x" after it matches
  // nothing, so the choice stays on "c.sm".
  Case cases[] = {
      {"first", ScriptedKeys(), "a1.sm"},
      {"down", ScriptedKeys().special(key::down).special(key::down), "b.sm"},
      {"up stops", ScriptedKeys().special(key::up), "a1.sm"},
      {"end", ScriptedKeys().special(key::end), "h.sm"},
      {"down stops", ScriptedKeys().special(key::end).special(key::down), "h.sm"},
      {"home", ScriptedKeys().special(key::end).special(key::home), "a1.sm"},
      {"right moves a column of seven", ScriptedKeys().special(key::right), "f.sm"},
      {"left stops", ScriptedKeys().special(key::right).special(key::left).special(key::left),
       "a1.sm"},
      {"page down", ScriptedKeys().special(key::pgdn), "h.sm"},
      {"type-ahead", ScriptedKeys().type("c"), "c.sm"},
      {"type-ahead continues", ScriptedKeys().type("CA"), "ca.sm"},
      {"type-ahead restarts", ScriptedKeys().type("ce"), "e.sm"},
      {"type-ahead backspace", ScriptedKeys().type("ca").press(key::backspace).type("x"), "c.sm"},
      {"unknown letter stays", ScriptedKeys().type("d").type("z"), "d.sm"},
  };
  for (Case& c : cases) {
    // Every script ends with Enter, which accepts the name chosen.
    c.keys.press(key::enter);
    EXPECT_EQ(choose(std::move(c.keys)), path_of(c.chosen)) << c.name;
  }
}

TEST_F(FileChooserTest, ColumnsScrollToKeepTheChoiceInView) {
  std::vector<std::string> names;
  // The names run from file100.sm to file159.sm, so End chooses the 60th. It sits in column 59 / 7
  // = 8, counting from 0, beyond the six columns that fit, so the columns must scroll.
  for (int i = 0; i < 60; ++i) names.push_back("file" + std::to_string(100 + i) + ".sm");
  make_files(names);
  // Names of 10 characters in columns of 12: six columns of seven fit in the inside of 75.
  ScriptedKeys keys;
  keys.special(key::end).press(key::enter);
  EXPECT_EQ(choose(std::move(keys)), path_of("file159.sm"));
  int row = 0, col = 0;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  // Row 4 is the top of the inside and 59 % 7 = 3, so the choice is on row 7.
  EXPECT_EQ(row, 4 + 59 % 7);
  EXPECT_EQ(screen.screen_row_text(row).substr(static_cast<std::size_t>(col), 10), "file159.sm");
}

TEST_F(FileChooserTest, WildcardsAndCase) {
  make_files({"x.SM", "xy.sm", "readme", "a.b.c"});
  // "?" stands for exactly one character, and mask matching ignores case, so "x.SM" matches and
  // "xy.sm" does not.
  EXPECT_EQ(choose(ScriptedKeys().press(key::enter), "?.sm"), path_of("x.SM"));
  EXPECT_EQ(choose(ScriptedKeys().press(key::enter), "README"), path_of("readme"));
  // On DOS "*.*" is every file, those without an extension too.
  EXPECT_EQ(choose(ScriptedKeys().special(key::end).press(key::enter), "*.*"), path_of("xy.sm"));
  // "*.c" matches on the last dot, so "a.b.c" is found.
  EXPECT_EQ(choose(ScriptedKeys().press(key::enter), "*.c"), path_of("a.b.c"));
}

TEST_F(FileChooserTest, NoMatchShowsALineAndFailsOnAnyKey) {
  make_files({"notes.txt"});
  ScriptedKeys keys;
  keys.press(key::enter).press(key::enter);
  // When nothing matches, a line saying so is shown and the first key ends the call with nullopt.
  EXPECT_EQ(choose_file(screen, keys, dir(), "*.sm"), std::nullopt);
  EXPECT_FALSE(keys.exhausted());  // only the one key was taken
  EXPECT_NE(screen.screen_row_text(4).find("No file matches *.sm"), std::string::npos);
  // A directory that does not exist also gives nullopt.
  EXPECT_EQ(choose_file(screen, keys, dir() + "/missing", "*.sm"), std::nullopt);
}

}  // namespace
}  // namespace qv
