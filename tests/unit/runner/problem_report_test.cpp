#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "eval/statement_runner.h"
#include "support/interpreter.h"

namespace qv {
namespace {

class ProblemReportTest : public test::MinimalInterpreterTest {
 protected:
  ProblemReportTest() {
    ws.store.add_message(21, "unexpected: ");
    ws.store.add_message(31, "unexpected (");
    ws.store.add_message(1010, "Recursion too deep");
    ws.store.set_system_value("output", make_var("math"));
  }

  using Problems = std::vector<std::pair<int, std::string>>;

  // Runs the text with a style that records the problems; gives what was written.
  std::string run(const std::string& text, bool echo = true) {
    screen.clear_text();
    StringLineSource input(text);
    RunStyle style;
    style.echo = echo;
    style.problem = [this](int line, const std::string& message) {
      problems.emplace_back(line, message);
    };
    run_statements(ws, input, style);
    return screen.text();
  }

  Problems problems;
};

// Each syntax error and fault is told with the line its statement starts on; the message
// comes without the line end some texts carry.
TEST_F(ProblemReportTest, SyntaxErrorsAndFaultsAreToldWithTheirLines) {
  run("a\n\n# note\n2x\nf(a,\nb) c\nx := x + 1\n(1\nx\n");
  EXPECT_EQ(problems, (Problems{{4, "unexpected: x"},
                                {5, "unexpected: c"},
                                {8, "unexpected: 1"},
                                {9, "Recursion too deep"}}));
}

TEST_F(ProblemReportTest, CleanStatementsTellNothing) {
  run("a := 1\nb\n\"text\"\n");
  EXPECT_TRUE(problems.empty());
}

// The line console's style: no echo of the statement, results and messages without a label.
TEST_F(ProblemReportTest, WithoutEchoOnlyResultsAreWritten) {
  EXPECT_EQ(run("a := b\na\n2x\nx := x + 1\nx\n", false),
            "a := b\nb\nunexpected: x\nx := 1 + x\nRecursion too deep\n");
}

// Settings without the notice texts (the shipped ones) still get a message for a call of a
// notice-list function that cannot stand where it is, instead of losing the statement.
TEST_F(ProblemReportTest, WithoutNoticeTextsALeftOverCallIsStillAnError) {
  ws.store.add_message(36, "call cannot stand: ");
  EXPECT_EQ(run("2 tan(x)\ntan(x)\n"),
            "IN:  call cannot stand: tan\nOUT: call cannot stand: tan\nIN:  tan(x)\nOUT: tan(x)\n");
  EXPECT_EQ(problems, (Problems{{1, "call cannot stand: tan"}}));
}

}  // namespace
}  // namespace qv
