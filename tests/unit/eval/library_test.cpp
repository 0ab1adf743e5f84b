#include <filesystem>
#include <string>

#include "eval/library_loader.h"
#include "eval/statement_runner.h"
#include "support/interpreter.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::write_file;

// A fresh directory with a library directory "lib/" inside; text 84 points at it.
class LibraryTest : public test::InterpreterTest {
 protected:
  LibraryTest() {
    fs::create_directories(root / "lib");
    use_library_directory((root / "lib").string() + "/");
  }

  std::string stored(const Expr& key) {
    Expr v = ws.store.lookup_value(key);
    return v ? written(v) : "<none>";
  }

  test::ScratchDirectory scratch{"qv_library"};
  const fs::path& root = scratch.path();
};

TEST_F(LibraryTest, StoresOnlyAssignmentsAsWritten) {
  write_file(root / "lib" / "defs.LI",
             "# a comment line\n"
             "\n"
             "f(x_) := x + 1\n"
             "y := 2 + 3\n"
             "g(1 + 1) := 7\n"
             "h(x_) := eval(x)\n"
             "table(x, x, 1, 2, 1)\n"
             "n := solve(x, x)\n"
             "k := a)\n"
             "a + b := 2 + 2\n"
             "q := 1,\n"
             "  2\n"
             "z := 9");
  ASSERT_TRUE(load_library_file(ws, "defs.LI"));
  EXPECT_EQ(stored(make_var("y")), "2 + 3");  // not evaluated
  EXPECT_EQ(stored(parse("g(2)")), "7");      // the arguments of a key are reduced
  EXPECT_EQ(stored(parse("h(x_)")), "eval(x)");
  EXPECT_EQ(stored(parse("a + b")), "2 + 2");
  EXPECT_EQ(stored(make_var("k")), "<none>");  // a syntax error stores nothing
  EXPECT_EQ(stored(make_var("q")), "<none>");  // q := 1, 2 is a sequence, not an assignment
  EXPECT_EQ(stored(make_var("z")), "9");       // a last line without a line end
  EXPECT_EQ(screen.text(), "");                // neither the table nor a notice was written
  EXPECT_FALSE(ws.notices_enabled);
  run_rows({{"f(1)", "2"}, {"y", "5"}});
}

TEST_F(LibraryTest, NoticesAreRestoredAfterLoading) {
  write_file(root / "lib" / "n.LI", "n := tan(x)\n");
  ws.notices_enabled = true;
  ASSERT_TRUE(load_library_file(ws, "n.LI"));
  EXPECT_EQ(screen.text(), "");
  EXPECT_TRUE(ws.notices_enabled);
}

TEST_F(LibraryTest, MissingFileOrDirectoryLoadsNothing) {
  EXPECT_FALSE(load_library_file(ws, "absent.LI"));
  fs::create_directories(root / "lib" / "dir.LI");
  EXPECT_FALSE(load_library_file(ws, "dir.LI"));
  write_file(root / "lib" / "defs.LI", "y := 1\n");
  ws.store = Store();  // no text 84 at all
  EXPECT_FALSE(load_library_file(ws, "defs.LI"));
  EXPECT_FALSE(ws.store.lookup_value(make_var("y")));
}

TEST_F(LibraryTest, FunctionsLoadOnFirstUseOnly) {
  write_file(root / "lib" / "f.LI", "f(x_) := x + 1\n");
  run_rows({
      {"f(x_) := 0", "f(x_) := 0"},  // a user definition before the first use is replaced
      {"f(1)", "2"},
  });
  // Changed and cleared, the library is not read again in the same run.
  write_file(root / "lib" / "f.LI", "f(x_) := x + 2\n");
  run_rows({{"clear(f(x))", "cleared"}, {"f(1)", "f(1)"}});
  EXPECT_TRUE(ws.store.looked_for("f"));
  ws.store.clear_for_run();
  EXPECT_EQ(run("f(1)"), "3");
}

TEST_F(LibraryTest, LoadsWhileAStatementFileIsRead) {
  write_file(root / "lib" / "f.LI", "f(x_) := x + 1\n");
  write_file(root / "prog.sm", "f(1)\nf(2)\n");
  StringSink results;
  ws.set_output(results);
  std::string reason;
  ASSERT_TRUE(runfile(ws, (root / "prog.sm").string(), reason)) << reason;
  ws.output_to_screen();
  EXPECT_EQ(results.text(), "IN:  f(1)\nOUT: 2\nIN:  f(2)\nOUT: 3\n");
}

TEST_F(LibraryTest, ReadfileLoadsTheLibraryFileOfAnExistingName) {
  write_file(root / "lib" / "defs.sm", "y := 1\n");
  write_file(root / "defs.sm", "y := 2\n");
  write_file(root / "only_here.sm", "w := 3\n");
  test::CurrentDirectory in_root(root);
  run_rows({
      {"readfile(\"defs.sm\")", "done"},
      {"y", "1"},  // the library directory's file
      {"readfile(\"only_here.sm\")", "readfile(only_here.sm)"},
      {"w", "w"},
      {"readfile(\"absent.sm\")", "readfile(absent.sm)"},
      {"readfile(defs)", "readfile(defs)"},
  });
}

}  // namespace
}  // namespace qv
