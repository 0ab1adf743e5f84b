#include "eval/file_commands.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "control_fixture.h"
#include "eval/statement_runner.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public ControlFixture {
 protected:
  FileCommandsTest() {
    dir = fs::temp_directory_path() /
          ("qv_files_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~FileCommandsTest() override { fs::remove_all(dir); }

  std::string path(const std::string& name) { return (dir / name).string(); }

  static std::string content(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs statements through the runner, with echo lines, the screen being current.
  void run_program(const std::string& text) {
    StringLineSource input(text);
    run_statements(ws, input);
  }

  fs::path dir;
};

TEST_F(FileCommandsTest, OpenfileTakesAllOutputUntilClosefile) {
  std::string r = path("R.txt");
  run_program("openfile(\"" + r + "\")\n1 + 1\nclosefile(\"any\")\n2\n");
  EXPECT_EQ(content(r), "OUT: \nIN:  1 + 1\nOUT: 2\nIN:  closefile(any)\n");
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
  std::string a = path("a.txt");
  std::string b = path("b.txt");
  run_program("openfile(\"" + a + "\")\n1\nopenfile(\"" + b + "\")\n2\nclosefile(\"\")\n");
  EXPECT_EQ(content(a), "OUT: \nIN:  1\nOUT: 1\nIN:  openfile(" + b + ")\n");
  EXPECT_EQ(content(b), "OUT: \nIN:  2\nOUT: 2\nIN:  closefile()\n");
  // Opening the same file again empties it; nothing of the first opening is left.
  run_program("openfile(\"" + a + "\")\n1\nopenfile(\"" + a + "\")\n3\nclosefile(\"\")\n");
  EXPECT_EQ(content(a), "OUT: \nIN:  3\nOUT: 3\nIN:  closefile()\n");
}

TEST_F(FileCommandsTest, AFileThatCannotBeCreatedIsReported) {
  std::string bad = path("missing_dir/R.txt");
  std::string r = path("R.txt");
  run_program("openfile(\"" + r + "\")\nopenfile(\"" + bad + "\")\n4\nclosefile(\"\")\n");
  // The message and the unevaluated call go where output was going: the first file.
  EXPECT_EQ(content(r), "OUT: \nIN:  openfile(" + bad + ")\nopenfile: cannot create \"" + bad +
                            "\": No such file or directory\nOUT: openfile(" + bad +
                            ")\nIN:  4\nOUT: 4\nIN:  closefile()\n");
  EXPECT_FALSE(fs::exists(bad));
}

TEST_F(FileCommandsTest, CommandsNeedAString) {
  run_rows({
      {"openfile(x)", "openfile(x)"},
      {"closefile(1)", "closefile(1)"},
      {"system(x)", "system(x)"},
  });
}

TEST_F(FileCommandsTest, SystemRunsTheCommandAfterEarlierOutput) {
  std::string log = path("log.txt");
  std::string copy = path("copy.txt");
  std::string reason;
  auto file = create_file_sink(log, reason);
  ASSERT_TRUE(file) << reason;
  ws.set_output(*file);
  // The command sees the text written before it: the echo line of its own statement.
  run_program("system(\"cat '" + log + "' > '" + copy + "'\")\n");
  ws.output_to_screen();
  file->close();
  EXPECT_EQ(content(copy), "IN:  system(cat '" + log + "' > '" + copy + "')\n");
  EXPECT_EQ(content(log), content(copy) + "OUT: done\n");
}

}  // namespace
}  // namespace qv
