/*
 * Tests browse_for_file, which lists a folder's entries, lets Enter go into a subfolder, and
 * returns the path of the file chosen. The fixture's browse passes a callback that records each
 * folder shown, so a test can check which folders were visited and in what order. first_column
 * reads the names back from the seven inside rows of the same window the file chooser tests use.
 * The tests expect "../" first, then folders marked with "/", then files fitting the mask, then
 * other files, with names starting with a dot left out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/scripted_keys.h"
#include "textui/widget_file_chooser.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedKeys;

class FolderBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.create(11, 15, 2, " Directory ", 3, 3, 9, 77); }

  // Browses from `start`; gives the path chosen and the folders shown, in order.
  std::optional<std::string> browse(const std::string& start, ScriptedKeys keys) {
    return browse_for_file(screen, keys, start, "*.sm",
                           [this](const std::string& folder) { folders.push_back(folder); });
  }
  // The names shown in the first column, top down, without their padding.
  std::vector<std::string> first_column() const {
    std::vector<std::string> names;
    for (int row = 4; row < 11; ++row) {
      // Column 5 is one cell into the inside, where each name begins.
      std::string text = screen.screen_row_text(row).substr(5, 20);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and then skipped.
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) names.push_back(text);
    }
    return names;
  }

  TextScreen screen;
  std::vector<std::string> folders;
  test::ScratchDirectory directory{"qv_browser"};
};

TEST_F(FolderBrowserTest, FoldersThenPreferredFilesThenTheRest) {
  // ".hidden.sm" fits the mask, but it is expected to be missing from the list because its name
  // starts with a dot.
  for (const char* name : {"b.txt", "Z.SM", "a.sm", ".hidden.sm", "notes"}) {
    test::write_file(directory.path() / name, "");
  }
  fs::create_directories(directory.path() / "sub");
  fs::create_directories(directory.path() / ".git");
  // Enter takes the first preferred file, chosen from the start.
  EXPECT_EQ(browse(directory.path().string(), ScriptedKeys().press(key::enter)),
            (directory.path() / "a.sm").string());
  // "a.sm" comes before "Z.SM", so the files are sorted regardless of case.
  EXPECT_EQ(first_column(),
            (std::vector<std::string>{"../", "sub/", "a.sm", "Z.SM", "b.txt", "notes"}));
  EXPECT_EQ(folders, std::vector<std::string>{directory.path().string()});
}

TEST_F(FolderBrowserTest, EnterOnAFolderGoesIntoIt) {
  test::write_file(directory.path() / "sub" / "inner.txt", "");
  ScriptedKeys keys;
  // "s" moves to "sub/" by type-ahead and the first Enter goes into it. The second Enter takes
  // "inner.txt", even though that folder has no file fitting the mask.
  keys.type("s").press(key::enter).press(key::enter);
  EXPECT_EQ(browse(directory.path().string(), keys),
            (directory.path() / "sub" / "inner.txt").string());
  EXPECT_EQ(folders, (std::vector<std::string>{directory.path().string(),
                                               (directory.path() / "sub").string()}));
}

TEST_F(FolderBrowserTest, TheRootHasNoWayUpAndEscapeChoosesNothing) {
  // At the root the list has no "../" entry, and Escape returns nullopt.
  EXPECT_EQ(browse("/", ScriptedKeys().press(key::escape)), std::nullopt);
  ASSERT_FALSE(first_column().empty());
  EXPECT_NE(first_column().front(), "../");
}

}  // namespace
}  // namespace qv
