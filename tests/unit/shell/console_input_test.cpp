#include "shell/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

struct Case {
  std::vector<std::string> lines;
  // After each line: whether the statement is complete.
  std::vector<bool> complete;
  std::string statement;
};

TEST(StatementGatherer, GoesOnWhileABracketIsOpenOrALineEndsWithAComma) {
  const Case cases[] = {
      {{"1 + 1"}, {true}, "1 + 1"},
      {{""}, {true}, ""},
      {{"f(a,", "b)"}, {false, true}, "f(a,b)"},
      {{"(1 +", "2)"}, {false, true}, "(1 + 2)"},
      {{"[1, 2", "", "3]"}, {false, false, true}, "[1, 2  3]"},
      {{"f(g(x", ")", ")"}, {false, false, true}, "f(g(x ) )"},
      // A comma followed by a blank does not continue, as in statement files.
      {{"a, "}, {true}, "a, "},
      {{"x)"}, {true}, "x)"},
      // A comment ends the line's text; its brackets do not count.
      {{"f(a # (note", "b)"}, {false, true}, "f(a  b)"},
      {{"x # ("}, {true}, "x "},
      {{"# only a comment"}, {true}, ""},
      // Brackets in a string do not count; a double quote after a blank starts no string.
      {{"s := \"(\""}, {false}, "s := \"(\""},
      {{"s :=\"(\""}, {true}, "s :=\"(\""},
      {{"t :=\"a#(\" + (1", "2)"}, {false, true}, "t :=\"a#(\" + (1 2)"},
  };
  for (const Case& c : cases) {
    StatementGatherer gatherer;
    EXPECT_FALSE(gatherer.started());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      gatherer.add(c.lines[i]);
      EXPECT_EQ(gatherer.complete(), c.complete[i]) << c.lines.front() << " line " << i;
    }
    EXPECT_TRUE(gatherer.started());
    EXPECT_EQ(gatherer.take(), c.statement);
    EXPECT_FALSE(gatherer.started());
  }
}

}  // namespace
}  // namespace qv
