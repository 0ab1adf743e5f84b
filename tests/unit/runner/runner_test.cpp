#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/faults.h"
#include "runtime/interpreter_thread.h"
#include "support/interpreter.h"

namespace qv {
namespace {

// Over the minimal settings: the messages of the faults, and results in math notation.
void prepare(Workspace& ws) {
  ws.store.add_message(21, "unexpected: ");
  ws.store.add_message(1010, "Recursion too deep");
  ws.store.add_message(1002, "Out of memory");
  ws.store.add_message(1031, "Out of range");
  ws.store.add_message(1040, "Interrupted");
  ws.store.set_system_value("output", make_var("math"));
}

class RunnerTest : public test::MinimalInterpreterTest {
 protected:
  RunnerTest() { prepare(ws); }
};

TEST_F(RunnerTest, EchoesEveryStatementAndSetsLast) {
  EXPECT_EQ(run_file_text("a := b\nc\na\n"),
            "IN:  a := b\nOUT: a := b\nIN:  c\nOUT: c\nIN:  a\nOUT: b\n");
  EXPECT_TRUE(ws.store.system_value("last").is_var("b"));
}

TEST_F(RunnerTest, EmptyFileRunsTheEmptyStatement) {
  EXPECT_EQ(run_file_text(""), "IN:  \nOUT: \n");
  EXPECT_TRUE(ws.store.system_value("last").is_var(""));
}

TEST_F(RunnerTest, BlankAndCommentLinesAreSkippedAndAFinalOneAddsTheEmptyPair) {
  EXPECT_EQ(run_file_text("\n# note\na\n  \n# end"), "IN:  a\nOUT: a\nIN:  \nOUT: \n");
}

TEST_F(RunnerTest, OutputOffWritesNothingButSetsLast) {
  EXPECT_EQ(run_file_text("output := off\nq := 5\nq\n"), "IN:  output := off\n");
  EXPECT_TRUE(ws.store.system_value("last").is_int(5));
}

TEST_F(RunnerTest, SyntaxErrorBecomesTheStatement) {
  EXPECT_EQ(run_file_text("2x\n"), "IN:  unexpected: x\nOUT: unexpected: x\n");
}

// A fault ends only its statement: the message stands on the OUT line, last keeps its value.
TEST_F(RunnerTest, FaultEndsOnlyItsStatement) {
  std::string text = run_file_text("y := 1\nx := x + 1\nx\ny\n");
  EXPECT_NE(text.find("IN:  x\nOUT: Recursion too deep\nIN:  y\nOUT: 1\n"), std::string::npos)
      << text;
}

TEST_F(RunnerTest, HundredThousandNestedParenthesesEndWithAFault) {
  std::string deep(100000, '(');
  deep += "x";
  deep += std::string(100000, ')');
  std::string text = run_file_text(deep + "\nz\n");
  EXPECT_NE(text.find("OUT: Recursion too deep\nIN:  z\nOUT: z\n"), std::string::npos);
}

// Each fault of a whole run stands on its statement's OUT line; the store keeps what the
// statements before it did, and the run goes on.
TEST(RunnerFaults, FaultsOfAWholeRunEndOnlyTheirStatements) {
  struct Case {
    const char* statement;
    const char* message;
  };
  const Case cases[] = {
      {"expand((a + b + c + d + e)^40)", "Out of memory"},
      {"random(70000)", "Out of range"},
      {"break(\"abc\", -1)", "Out of range"},
      {"z := z^2 + 1\nz", "Recursion too deep"},
  };
  // Node memory is counted per thread: the run and its workspace get a thread of their own,
  // as in the program.
  run_on_large_stack([&] {
    test::Interpreter interpreter(test::Interpreter::Minimal{});
    prepare(interpreter.ws);
    std::size_t before = node_bytes_in_use();
    set_node_byte_limit(before + (std::size_t{1} << 20));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.statement);
      std::string text = interpreter.run_file_text(std::string("y := 1\n") + c.statement + "\ny\n");
      EXPECT_NE(text.find(std::string("OUT: ") + c.message + "\nIN:  y\nOUT: 1\n"),
                std::string::npos)
          << text;
    }
    set_node_byte_limit(0);
    return 0;
  });
}

// Ctrl-C while a statement runs for ever ends that statement only. Each statement below would
// never end, so a loop that forgot to poll the break hangs the test.
TEST_F(RunnerTest, UserBreakEndsALongStatement) {
  const char* statements[] = {
      "repeat(k := k + 1, k < 0)",
      "do(k := k + 1, j, 1, 10^9, 1)",
      "table(j^2, j, 1, 10^9, 1)",
      "expand((a + b + c + d + e + f)^300)",
  };
  for (const char* statement : statements) {
    SCOPED_TRACE(statement);
    run_file_text("y := 1\nk := 1\n");
    std::thread presses_ctrl_c([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      request_user_break();
    });
    std::string text = run_file_text(std::string(statement) + "\ny\n");
    presses_ctrl_c.join();
    EXPECT_NE(text.find("OUT: Interrupted\nIN:  y\nOUT: 1\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace qv
