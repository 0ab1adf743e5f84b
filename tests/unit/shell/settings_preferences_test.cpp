/*
 * Tests the preference entries of the settings loader (digits, encoding and wholenumbers) and the
 * search for the settings file. load_text wraps a string in a StringLineSource and hands it to
 * load_settings, together with the directory the file is taken to lie in. The loader uses that
 * directory to resolve relative paths. The location tests change the current directory and
 * environment variables only for their own duration, through CurrentDirectory and the Environment
 * guard. They then ask settings_directories and find_settings where settings would be searched for
 * and which file wins.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "shell/settings.h"
#include "shell/settings_location.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

// The directory defaults to empty, which the tests below treat as the current directory: named
// paths stay as written and settings_directory stays empty.
std::optional<SettingsError> load_text(Store& store, std::string text,
                                       const std::string& directory = "") {
  StringLineSource input(std::move(text));
  return load_settings(store, input, "test.ini", directory);
}

// The shipped settings turn on what the golden ones, the definition's, leave as defined.
TEST(SettingsPreferences, ShippedSettingsTurnThemOnGoldenSettingsDoNot) {
  Store shipped;
  ASSERT_FALSE(loadsettings(shipped, std::string(QV_SOURCE_DIR) + "/Qorvanel.ini"));
  EXPECT_EQ(shipped.preferences.encoding, TextEncoding::utf8);
  EXPECT_EQ(shipped.preferences.digits, 15);
  EXPECT_TRUE(shipped.preferences.whole_numbers_in_full);
  // Texts 63 to 66 are the widgets' status texts, and each must fit the 80-column status row.
  for (int number : {63, 64, 65, 66}) {
    auto text = shipped.message_text(number);
    ASSERT_TRUE(text) << number;
    EXPECT_LE(text->size(), 80u) << number;
  }

  Store golden;
  ASSERT_FALSE(loadsettings(golden, std::string(QV_SOURCE_DIR) + "/tests/golden/Qorvanel.ini"));
  EXPECT_EQ(golden.preferences.encoding, TextEncoding::cp437);
  EXPECT_EQ(golden.preferences.digits, 6);
  EXPECT_FALSE(golden.preferences.whole_numbers_in_full);
  // The golden file carries none of them, so the status line keeps text 62 while a widget has the
  // keys.
  for (int number : {63, 64, 65, 66}) EXPECT_FALSE(golden.message_text(number)) << number;
}

// Each preference is given twice, and the first value holds: digits stays 15 although digits(3)
// follows, and the same goes for the other two.
TEST(SettingsPreferences, EntriesSetThemAndTheFirstCounts) {
  Store store;
  auto error = load_text(store,
                         "digits(15)\nencoding(utf8)\nwholenumbers(on)\n"
                         "digits(3)\nencoding(cp437)\nwholenumbers(off)\n");
  ASSERT_FALSE(error) << error->describe();
  EXPECT_EQ(store.preferences.digits, 15);
  EXPECT_EQ(store.preferences.encoding, TextEncoding::utf8);
  EXPECT_TRUE(store.preferences.whole_numbers_in_full);
}

TEST(SettingsPreferences, InvalidValuesAreReported) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // digits accepts 1 to 17, so 0 and 18 are the nearest values outside on each side. encoding
  // wants a bare symbol, so the quoted "utf8" fails on its type before its value is looked at.
  const Case cases[] = {
      {"encoding(latin1)", "encoding takes utf8 or cp437, not \"latin1\""},
      {"encoding(\"utf8\")", "encoding expects a symbol"},
      {"digits(0)", "digits takes 1 to 17, not 0"},
      {"digits(18)", "digits takes 1 to 17, not 18"},
      {"wholenumbers(yes)", "wholenumbers takes on or off, not \"yes\""},
  };
  for (const Case& c : cases) {
    Store store;
    auto error = load_text(store, std::string("; settings\n") + c.line + "\n");
    ASSERT_TRUE(error) << c.line;
    EXPECT_EQ(error->describe(), std::string("test.ini:2: ") + c.reason);
  }
}

// A file that names UTF-8 is read as UTF-8 from its first line on.
TEST(SettingsPreferences, ASettingsFileIsReadInTheEncodingItNames) {
  Store store;
  // The error entry comes before encoding(utf8) and is still decoded as UTF-8, so the encoding
  // must be known before the first entry's string is converted. The two UTF-8 bytes become the
  // single byte checked below.
  auto error = load_text(store,
                         "\xEF\xBB\xBF"
                         "error(62, \"\xCF\x80 menu\")\nencoding(utf8)\n");
  ASSERT_FALSE(error) << error->describe();
  EXPECT_EQ(store.message_text(62), "\xE3 menu");

  // Without an encoding entry the same single byte is kept as written.
  Store bytes;
  ASSERT_FALSE(load_text(bytes, "error(62, \"\xE3 menu\")\n"));
  EXPECT_EQ(bytes.message_text(62), "\xE3 menu");
}

// The files and directories a settings file names are relative to its own directory.
TEST(SettingsPreferences, NamedPathsAreRelativeToTheSettingsFile) {
  const std::string text =
      "error(83, \"help/\")\nerror(84, \"\")\nerror(86, \"/abs/drivers/\")\n"
      "error(21, \"lib/ is no directory here\")\nautorun(\"autorun.sm\")\nfiname(\"input.sm\", "
      "2)\n";
  Store here;
  // With no directory, every text and name is kept exactly as written.
  ASSERT_FALSE(load_text(here, text));
  EXPECT_EQ(here.message_text(83), "help/");
  EXPECT_EQ(here.message_text(84), "");
  EXPECT_EQ(here.autorun.front(), "autorun.sm");
  EXPECT_EQ(here.preferences.settings_directory, "");

  Store installed;
  // Given a directory, the relative texts 83 and 84 and the autorun name have it prepended, and
  // the empty text 84 becomes the directory itself. The absolute text 86 stays as it is. Text 21
  // is not one of the path texts, so it is left alone even though it begins like a relative path.
  ASSERT_FALSE(load_text(installed, text, "/opt/q/share/qorvanel/"));
  EXPECT_EQ(installed.message_text(83), "/opt/q/share/qorvanel/help/");
  EXPECT_EQ(installed.message_text(84), "/opt/q/share/qorvanel/");
  EXPECT_EQ(installed.message_text(86), "/abs/drivers/");
  EXPECT_EQ(installed.message_text(21), "lib/ is no directory here");
  EXPECT_EQ(installed.autorun.front(), "/opt/q/share/qorvanel/autorun.sm");
  // The input file is the user's, in the current directory.
  EXPECT_EQ(installed.finame.front().name, "input.sm");
  EXPECT_EQ(installed.preferences.settings_directory, "/opt/q/share/qorvanel/");
}

// Sets an environment variable while the object lives.
class Environment {
 public:
  // Remembers any earlier value so the destructor can restore it, or unset the variable if it had
  // none. The third setenv argument, 1, makes it replace an existing value.
  Environment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Copying is refused, because two guards for one variable would each restore it when destroyed.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  // The name is not owned, so it must outlive the guard, as the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsLocation, TheCurrentDirectoryComesFirstThenTheUsersOwn) {
  test::ScratchDirectory scratch("qv_settings_location");
  std::filesystem::create_directories(scratch.path() / "work");
  std::filesystem::create_directories(scratch.path() / "config" / "qorvanel");
  test::CurrentDirectory in_work(scratch.path() / "work");
  // Pointing XDG_CONFIG_HOME into the scratch tree makes the user's settings directory
  // predictable.
  Environment config("XDG_CONFIG_HOME", scratch.file("config"));

  std::vector<std::string> directories = settings_directories();
  ASSERT_GE(directories.size(), 2u);
  // The empty entry stands for the current directory, which is searched first.
  EXPECT_EQ(directories[0], "");
  EXPECT_EQ(directories[1], scratch.file("config") + "/qorvanel/");
  // The installed defaults lie beside the program (here the test program's directory).
  EXPECT_TRUE(directories.back().ends_with("share/qorvanel/")) << directories.back();

  // With only the user's file present, find_settings returns it along with its directory, which is
  // then used to resolve paths.
  std::ofstream(scratch.path() / "config" / "qorvanel" / "Qorvanel.ini") << "\n";
  auto found = find_settings();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, scratch.file("config") + "/qorvanel/Qorvanel.ini");
  EXPECT_EQ(found->directory, scratch.file("config") + "/qorvanel/");

  // Its name is compared case-blind, as DOS names are.
  std::ofstream(scratch.path() / "work" / "qorvanel.ini") << "\n";
  // Once the current directory holds a file too, that file wins even in lower case. It is reported
  // by the name found there, with an empty directory.
  found = find_settings();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, "qorvanel.ini");
  EXPECT_EQ(found->directory, "");
}

TEST(SettingsLocation, ARelativeConfigHomeIsIgnored) {
  // A relative XDG_CONFIG_HOME is passed over, so the user directory falls back to .config under
  // HOME.
  Environment config("XDG_CONFIG_HOME", "relative/config");
  Environment home("HOME", "/home/someone");
  std::vector<std::string> directories = settings_directories();
  ASSERT_GE(directories.size(), 2u);
  EXPECT_EQ(directories[1], "/home/someone/.config/qorvanel/");
}

}  // namespace
}  // namespace qv
