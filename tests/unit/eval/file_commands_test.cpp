/*
 * Checks the file commands by running whole statement files. openfile sends all later output, echo
 * lines included, into a new file until closefile or another openfile. closefile returns output to
 * the screen, and system runs a shell command. Each test writes into its own scratch directory.
 */
#include "eval/file_commands.h"

#include <filesystem>
#include <string>

#include "support/interpreter.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::read_file;

class FileCommandsTest : public test::InterpreterTest {
 protected:
  test::ScratchDirectory dir{"qv_files"};
};

TEST_F(FileCommandsTest, OpenfileTakesAllOutputUntilClosefile) {
  std::string r = dir.file("R.txt");
  run_file_text("openfile(\"" + r + "\")\n1 + 1\nclosefile(\"any\")\n2\n");
  EXPECT_EQ(read_file(r), "OUT: \nIN:  1 + 1\nOUT: 2\nIN:  closefile(any)\n");
  // The screen keeps the openfile statement with its result and everything after closefile;
  // closefile's argument is echoed without quotes, and "any" still closes the open file.
  EXPECT_EQ(screen.text(), "IN:  openfile(" + r + ")\nOUT: done\nIN:  2\nOUT: 2\n");
  EXPECT_FALSE(ws.outfile);
}

TEST_F(FileCommandsTest, ClosefileAlwaysMakesTheScreenCurrent) {
  StringSink results;
  ws.set_output(results);
  run_rows({{"closefile(\"x\")", "done"}});
  ws.write("after");
  EXPECT_EQ(screen.text(), "after");
  EXPECT_EQ(results.text(), "");
}

TEST_F(FileCommandsTest, ASecondOpenfileClosesTheFirst) {
  std::string a = dir.file("a.txt");
  std::string b = dir.file("b.txt");
  run_file_text("openfile(\"" + a + "\")\n1\nopenfile(\"" + b + "\")\n2\nclosefile(\"\")\n");
  // The first file ends with the echo of the second openfile, so output moves to b after that
  // statement's echo and before its result.
  EXPECT_EQ(read_file(a), "OUT: \nIN:  1\nOUT: 1\nIN:  openfile(" + b + ")\n");
  EXPECT_EQ(read_file(b), "OUT: \nIN:  2\nOUT: 2\nIN:  closefile()\n");
  // Opening the same file again empties it; nothing of the first opening is left.
  run_file_text("openfile(\"" + a + "\")\n1\nopenfile(\"" + a + "\")\n3\nclosefile(\"\")\n");
  EXPECT_EQ(read_file(a), "OUT: \nIN:  3\nOUT: 3\nIN:  closefile()\n");
}

TEST_F(FileCommandsTest, AFileThatCannotBeCreatedIsReported) {
  std::string bad = dir.file("missing_dir/R.txt");
  std::string r = dir.file("R.txt");
  run_file_text("openfile(\"" + r + "\")\nopenfile(\"" + bad + "\")\n4\nclosefile(\"\")\n");
  // The message and the unevaluated call go where output was going: the first file.
  EXPECT_EQ(read_file(r), "OUT: \nIN:  openfile(" + bad + ")\nopenfile: cannot create \"" + bad +
                              "\": No such file or directory\nOUT: openfile(" + bad +
                              ")\nIN:  4\nOUT: 4\nIN:  closefile()\n");
  EXPECT_FALSE(fs::exists(bad));
}

// A variable or a number in place of the string leaves each call unevaluated.
TEST_F(FileCommandsTest, CommandsNeedAString) {
  run_rows({
      {"openfile(x)", "openfile(x)"},
      {"closefile(1)", "closefile(1)"},
      {"system(x)", "system(x)"},
  });
}

TEST_F(FileCommandsTest, SystemRunsTheCommandAfterEarlierOutput) {
  std::string log = dir.file("log.txt");
  std::string copy = dir.file("copy.txt");
  std::string reason;
  auto file = create_file_sink(log, reason);
  ASSERT_TRUE(file) << reason;
  ws.set_output(*file);
  // The command sees the text written before it: the echo line of its own statement.
  run_file_text("system(\"cat '" + log + "' > '" + copy + "'\")\n");
  // Output goes back to the screen before the sink is closed; the log read below then holds the
  // echo line and the result line.
  ws.output_to_screen();
  file->close();
  EXPECT_EQ(read_file(copy), "IN:  system(cat '" + log + "' > '" + copy + "')\n");
  EXPECT_EQ(read_file(log), read_file(copy) + "OUT: done\n");
}

}  // namespace
}  // namespace qv
