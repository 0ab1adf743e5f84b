#include "shell/runner.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() : ws(screen) {
    ws.store.comma2.push_back(",");
    ws.store.add_message(21, "unexpected: ");
    ws.store.add_message(1010, "Recursion too deep");
    ws.store.set_system_value("output", make_var("math"));
  }

  std::string run(const std::string& text) {
    StringLineSource input(text);
    run_statements(ws, input);
    return screen.text();
  }

  StringSink screen;
  Workspace ws;
};

TEST_F(RunnerTest, EchoesEveryStatementAndSetsLast) {
  EXPECT_EQ(run("a := b\nc\na\n"), "IN:  a := b\nOUT: a := b\nIN:  c\nOUT: c\nIN:  a\nOUT: b\n");
  EXPECT_TRUE(ws.store.system_value("last").is_var("b"));
}

TEST_F(RunnerTest, EmptyFileRunsTheEmptyStatement) {
  EXPECT_EQ(run(""), "IN:  \nOUT: \n");
  EXPECT_TRUE(ws.store.system_value("last").is_var(""));
}

TEST_F(RunnerTest, BlankAndCommentLinesAreSkippedAndAFinalOneAddsTheEmptyPair) {
  EXPECT_EQ(run("\n# note\na\n  \n# end"), "IN:  a\nOUT: a\nIN:  \nOUT: \n");
}

TEST_F(RunnerTest, OutputOffWritesNothingButSetsLast) {
  EXPECT_EQ(run("output := off\nq := 5\nq\n"), "IN:  output := off\n");
  EXPECT_TRUE(ws.store.system_value("last").is_int(5));
}

TEST_F(RunnerTest, SyntaxErrorBecomesTheStatement) {
  EXPECT_EQ(run("2x\n"), "IN:  unexpected: x\nOUT: unexpected: x\n");
}

// A fault ends only its statement: the message stands on the OUT line, last keeps its value.
TEST_F(RunnerTest, FaultEndsOnlyItsStatement) {
  std::string text = run("y := 1\nx := x + 1\nx\ny\n");
  EXPECT_NE(text.find("IN:  x\nOUT: Recursion too deep\nIN:  y\nOUT: 1\n"), std::string::npos)
      << text;
}

TEST_F(RunnerTest, HundredThousandNestedParenthesesEndWithAFault) {
  std::string deep(100000, '(');
  deep += "x";
  deep += std::string(100000, ')');
  std::string text = run(deep + "\nz\n");
  EXPECT_NE(text.find("OUT: Recursion too deep\nIN:  z\nOUT: z\n"), std::string::npos);
}

}  // namespace
}  // namespace qv
