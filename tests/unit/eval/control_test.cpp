#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/stdin_keyboard.h"
#include "runtime/faults.h"
#include "support/faults.h"
#include "support/interpreter.h"
#include "writer/number_format.h"

namespace qv {
namespace {

using test::fault_number;

class ControlTest : public test::InterpreterTest {
 protected:
  // How many store entries are keyed by a fresh local name, or an indexed one.
  int fresh_entries() {
    int count = 0;
    for (const auto* entry : ws.store.getvar.entries()) {
      const Expr& key = entry->key;
      bool named = key.is(ExprKind::var) || key.is(ExprKind::index);
      // Fresh names are "#" and a number; "#s" and "#list" are system variables.
      const std::string& n = named ? key.name() : std::string();
      if (n.size() > 1 && n[0] == '#' && n[1] >= '0' && n[1] <= '9') ++count;
    }
    return count;
  }
};

TEST_F(ControlTest, IfChoosesABranchOrFails) {
  run_rows({
      {"if(1 > 0, a, b)", "a"},
      {"if(1 < 0, a, b)", "b"},
      {"if(y > 0, a, b)", ""},  // undecided: empty result at statement level
      {"if(1 > 0, a)", "a"},
      {"if(1 < 0, a)", ""},
      {"if(if(y > 0, 1), a, b)", ""},  // a condition without evaluation decides nothing
      {"t := if(1 > 0, 5, 6)", "t := 5"},
      {"z := if(y > 0, 1, 2)", "<fails>"},
      {"z := if(1 < 0, 1)", "<fails>"},
      {"z", "z"},                               // nothing was stored
      {"if(1 > 0, w := if(y > 0, 1), 2)", ""},  // the chosen branch fails: the if fails
      {"w", "w"},
      {"if(1 < 0, 1, w := 4)", "w := 4"},  // branches are statements
      {"f(x_) := if(x > 0, x * f(x - 1), 1)", "f(x_) := if(x > 0, x f(x - 1), 1)"},
      {"f(3)", "6"},
      {"g(x_) := if(x > 0, x)", "g(x_) := if(x > 0, x)"},
      {"g(-1)", "g(-1)"},  // a failing body leaves the call unevaluated
  });
}

TEST_F(ControlTest, ThreeArgumentIfEvaluatesItsConditionTwice) {
  ws.keyboard = &keyboard;
  keyboard.keys = {"p", "q", "r"};
  // p == q is undecided, so the condition is read again: q == q is true, not false.
  EXPECT_EQ(run("if(readchar == q, yes, no)"), "");
  EXPECT_EQ(keyboard.keys.size(), 1u);
  keyboard.keys = {"q", "p"};
  EXPECT_EQ(run("if(readchar == q, yes, no)"), "yes");  // decided at the first reading
  EXPECT_EQ(keyboard.keys.size(), 1u);
}

TEST_F(ControlTest, NumRestoresNumeric) {
  run_rows({
      {"num(1/3)", "0.333333"},
      {"numeric", "off"},
      {"u := num(2/4 + 1/4)", "u := 0.75"},
      // A failing statement: num is an ordinary call, and numeric is back all the same.
      {"num(w := if(y > 0, 1))", "num(w := if(y > 0, 1))"},
      {"numeric", "off"},
      {"clear(numeric)", "cleared"},
      {"num(a)", "num(a)"},  // numeric without a value: an ordinary call
  });
}

TEST_F(ControlTest, NumRestoresNumericAfterAFault) {
  run("s := s + 1");
  EXPECT_THROW(run("num(s)"), RuntimeFault);
  EXPECT_EQ(value_of("numeric"), "off");
}

TEST_F(ControlTest, BlocksRunTheirStatements) {
  run_rows({
      {"x := 7", "x := 7"},
      {"block(x := 2, x + 1, local(x))", "3"},
      {"x", "7"},                                     // the global x is untouched
      {"block(v[1] := 5, v[1] + 1, local(v))", "6"},  // indexed locals are renamed too
      {"v[1]", "v[1]"},
      {"block(p := 1, p + 1)", "2"},
      {"p", "1"},
      {"block(q := 1)", "block(q := 1)"},  // one statement: an ordinary call
      {"q", "q"},
      {"h(n_) := if(n == 0, 0, block(t := n, t + h(n - 1), local(t)))",
       "h(n_) := if(n == 0, 0, block(t := n, t + h(n - 1), local(t)))"},
      {"h(4)", "10"},  // every level has its own t
      {"t", "t"},
  });
  EXPECT_EQ(fresh_entries(), 0);
}

TEST_F(ControlTest, LocalNamesAreFreshRandomNames) {
  std::string name = run("block(x, x, local(x))");
  ASSERT_GT(name.size(), 1u) << name;
  EXPECT_EQ(name[0], '#');
  double r = std::strtod(name.c_str() + 1, nullptr);
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
  EXPECT_EQ(format_general(r), name.substr(1));
  EXPECT_NE(run("block(x, x, local(x))"), name);
}

TEST_F(ControlTest, FailingBlocksAreEvaluatedGenerically) {
  run_rows({
      // Without locals: the statements run so far keep their effects.
      {"block(r := 1, s := if(y > 0, 1), 5)", "block(r := 1, s := if(y > 0, 1), 5)"},
      {"r", "1"},
      // With locals: run again without renaming, local(u) an ordinary call (u now 1).
      {"block(u := 1, s := if(y > 0, 1), local(u))", "block(u := 1, s := if(y > 0, 1), local(1))"},
      {"u", "1"},
  });
  EXPECT_EQ(fresh_entries(), 0);
}

TEST_F(ControlTest, LocalsAreRemovedAfterAFault) {
  run("s := s + 1");
  EXPECT_THROW(run("block(x := 1, x[2] := 3, s, local(x))"), RuntimeFault);
  EXPECT_EQ(fresh_entries(), 0);
}

TEST_F(ControlTest, CountedLoops) {
  run_rows({
      {"y := 0", "y := 0"},
      {"do(y := y + k, k, 1, 3, 1)", "y := 6"},
      {"y", "6"},
      {"k", "k"},                  // the loop variable is replaced, not assigned
      {"do(k, k, 5, 1, 1)", "5"},  // From is always taken
      {"do(k, k, 3, 1, -1)", "1"},
      {"do(k, k, 1, 2, 0.5)", "2"},
      {"m := 3", "m := 3"},
      {"do(k, k, 1, m, 1)", "3"},                  // bounds are looked up
      {"do(k, k, 1, 1 + 1, 1)", "2"},              // and reduced
      {"do(k, k, 1, n, 1)", "do(k, k, 1, n, 1)"},  // not a number: an ordinary call
      {"do(k, k, 1/2, 1, 1)", "do(k, k, 1/2, 1, 1)"},
      {"do(y := y + i, i, 1, 3, 1)", "do(y := y + i, i, 1, 3, 1)"},  // i is a number
      {"y", "6"},
      {"c := 0", "c := 0"},
      // Step 0: the single value From, then an ordinary call.
      {"do(c := c + 1, k, 1, 3, 0)", "do(c := c + 1, k, 1, 3, 0)"},
      {"c", "1"},
      // A failing pass is skipped; when the last one fails, the loop is an ordinary call.
      {"do(w := if(k <> 2, k), k, 1, 3, 1)", "w := 3"},
      {"do(w := if(k < 3, k), k, 1, 3, 1)", "do(w := if(k < 3, k), k, 1, 3, 1)"},
      {"w", "2"},
  });
}

TEST_F(ControlTest, ConditionalLoops) {
  run_rows({
      {"k := 0", "k := 0"},
      {"repeat(k := k + 1, k > 2)", "k := 3"},
      {"k", "3"},
      {"k := 0", "k := 0"},
      // Passes whose body fails are not finished: the condition waits for a finished one.
      {"repeat(w := if(block(k := k + 1, k > 3), k), w > 0)", "w := 4"},
      {"k", "4"},
  });
}

TEST_F(ControlTest, UserBreakEndsEndlessLoops) {
  for (const char* loop : {"repeat(k := k + 1, 0 > 1)", "do(k, k, 1, 1000000000, 1)"}) {
    request_user_break();
    EXPECT_EQ(fault_number([&] { run(loop); }), 1040) << loop;
    clear_user_break();
  }
}

TEST_F(ControlTest, KeyboardStatements) {
  EXPECT_EQ(run("readchar"), "readchar");  // no keyboard: an ordinary name
  ws.keyboard = &keyboard;
  EXPECT_EQ(run("readline"), "readline");  // nothing left to read
  run("readline := 5");
  keyboard.keys = {"y"};
  keyboard.lines = {"1+2"};
  run_rows({
      {"readchar", "y"}, {"x := readline", "x := 1+2"},  // a name, not parsed
  });
  Expr x = ws.store.lookup_value(make_var("x"));
  EXPECT_TRUE(x.is_var("1+2"));
}

TEST(StdinKeyboardTest, ReadsBytesAndLines) {
  std::FILE* input = std::tmpfile();
  ASSERT_NE(input, nullptr);
  std::fputs("ab\r\ncd", input);
  std::rewind(input);
  StdinKeyboard keyboard(input);
  std::string text;
  EXPECT_TRUE(keyboard.read_char(text));
  EXPECT_EQ(text, "a");
  EXPECT_TRUE(keyboard.read_line(text));
  EXPECT_EQ(text, "b");
  EXPECT_TRUE(keyboard.read_line(text));  // a last line without a line end
  EXPECT_EQ(text, "cd");
  EXPECT_FALSE(keyboard.read_line(text));
  EXPECT_FALSE(keyboard.read_char(text));
  std::fclose(input);
}

}  // namespace
}  // namespace qv
