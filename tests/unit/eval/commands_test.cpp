#include "eval/commands.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/faults.h"
#include "support/faults.h"
#include "support/interpreter.h"

namespace qv {
namespace {

using test::fault_number;

class CommandsTest : public test::MinimalInterpreterTest {
 protected:
  bool holds(const char* name) const {
    return static_cast<bool>(ws.store.lookup_value(make_var(name)));
  }
  std::string numeric() const {
    Expr v = ws.store.system_value("numeric");
    return v ? v.name() : "<none>";
  }
  int list_entries() const {
    int count = 0;
    for (const auto* e : ws.store.getvar.entries()) count += e->key.is_var("#list") ? 1 : 0;
    return count;
  }
};

TEST_F(CommandsTest, Coefficients) {
  run_rows({
      {"coef(3*x^2 + 2*x + 1, x^2)", "3"},
      {"coef(a*x + b, x)", "a"},
      {"coef(x^2, x)", "0"},  // a power of K other than K itself counts as 0
      {"coef(x, x)", "1"},
      {"coef(a*x - b*x, x)", "a - b"},
      {"coef(-x, x)", "-1"},
      {"coef(sin(x), x)", "0"},
      {"coef(x + y, x + y)", "1"},         // any expression is an atom
      {"coef(a, b, c)", "coef(a, b, c)"},  // E a sequence: no command
      {"coef(x)", "coef(x)"},
      {"coefall(x^2 + 3*x + 2, x)", "[1, 3, 2]"},
      {"coefall(a*x^4 + x, x)", "[a, 0, 0, 1, 0]"},
      {"coefall(x^3 - x, x)", "[1, 0, -1, 0]"},
      {"coefall(5, x)", "[5]"},
      {"coefall(a*y + b, y)", "[a, b]"},
      {"coefall(x^5, x)", "coefall(x^5, x)"},  // degree above 4
      {"coefall(x^3 + sin(x), x)", "coefall(x^3 + sin(x), x)"},
      {"coefall(0, x)", "coefall(0, x)"},  // nothing left after the leading zeros
      {"coefall(x^2)", "coefall(x^2)"},
  });
}

TEST_F(CommandsTest, TermsFactorsAndLists) {
  run_rows({
      {"term(a + b + c)", "[c, b, a]"},
      {"term(a + b - c)", "[-c, b, a]"},
      {"term(a)", "[a]"},
      {"term(a, b)", "term(a, b)"},
      {"mult(a*b*c)", "[c, b, a]"},
      {"mult(a + b)", "mult(a + b)"},
      {"mult(a)", "mult(a)"},
      {"length([a, b, c])", "3"},
      {"length([a])", "1"},
      // the commands build chains nested to the right, which count as 2
      {"length(term(a + b + c))", "2"},
      {"length(term(a + b))", "2"},
      {"length(a)", "length(a)"},
      {"length([a], [b])", "length([a], [b])"},
      {"member([a, b, c], 2)", "b"},
      {"member([a, b, c], 3)", "c"},
      {"member([a, b, c], 1.6)", "b"},
      {"member([a, b, c], 0.5)", "a"},  // rounded half away from zero
      {"member([[1, 2], b], 1)", "[1, 2]"},
      {"member([a, b, c], 4)", "member([a, b, c], 4)"},
      {"member([a, b, c], 0)", "member([a, b, c], 0)"},
      {"member([a, b, c], -1)", "member([a, b, c], -1)"},
      {"member([a, b, c], k)", "member([a, b, c], k)"},
      {"member(a, 1)", "member(a, 1)"},
      {"member(term(a + b + c), 2)", "b, a"},  // read along the left operands
  });
}

TEST_F(CommandsTest, SubsExpandAndFactor) {
  run_rows({
      {"subs(x^2 + y, x = 2)", "4 + y"},
      {"subs(x^2 + x, x = a + b)", "a + b + (a + b)^2"},
      {"subs(f(x), f(x) = 3)", "3"},
      {"subs(x^2, x)", "subs(x^2, x)"},
      {"w := 5", "w := 5"},
      {"subs(x + y, y = w)", "5 + x"},  // the result is evaluated
      {"expand((x + 1)^2)", "1 + 2*x + x^2"},
      {"expand((a + b)*c)", "a*c + b*c"},
      {"expand((a + b)^3)", "a^3 + 3*a^2*b + 3*a*b^2 + b^3"},
      {"expand((a + b)^1)", "a + b"},
      {"expand((a + b)^1.5)", "(a + b)^1.5"},
      {"expand(a, b)", "a, b"},  // any argument
      {"factor(a*x + a*y)", "a*(x + y)"},
      {"factor(x*a + y*a)", "a*(x + y)"},
      {"factor(a*x - a*y)", "a*(x - y)"},
      {"factor(a^2 + 2*a*b + b^2)", "(a + b)^2"},
      {"factor(a, b)", "factor(a, b)"},
  });
}

TEST_F(CommandsTest, TableWritesItsLines) {
  EXPECT_EQ(run("table(x^2, x, 1, 3, 1)"), "");
  EXPECT_EQ(screen.text(), "\n1,\t1\n2,\t4\n3,\t9\n");
  EXPECT_FALSE(holds("x"));
  EXPECT_EQ(numeric(), "off");
}

TEST_F(CommandsTest, TableLines) {
  const Row rows[] = {
      {"table(x, x, 5, 1, 1)", "\n5,\t5\n"},  // From is always taken
      {"table(x, x, 3, 1, -1)", "\n3,\t3\n2,\t2\n1,\t1\n"},
      {"table(x/2, x, 0, 1, 0.25)", "\n0,\t0\n0.25,\t0.125\n0.5,\t0.25\n0.75,\t0.375\n1,\t0.5\n"},
      {"table(1/x, x, 0, 2, 1)", "\n1,\t1\n2,\t0.5\n"},  // a value that is no number is skipped
      {"table(x*10^6, x, 1, 2, 1)", "\n1,\t1e+06\n2,\t2e+06\n"},
  };
  for (const Row& r : rows) {
    screen.clear_text();
    EXPECT_EQ(run(r.statement), "") << r.statement;
    EXPECT_EQ(screen.text(), r.result) << r.statement;
  }
  EXPECT_FALSE(holds("x"));
  EXPECT_EQ(numeric(), "off");
}

TEST_F(CommandsTest, TableThatDoesNotApply) {
  // The variable has a value: it is replaced before the command sees it.
  run("x := 2");
  EXPECT_EQ(run("table(x^2, x, 1, 3, 1)"), "table(4, 2, 1, 3, 1)");
  run("clear(x)");
  EXPECT_EQ(run("table(x^2, x, 1, n, 1)"), "table(x^2, x, 1, n, 1)");
  EXPECT_EQ(screen.text(), "");

  // The last value gives no number: the lines already written stay, the call stays
  // unevaluated, and numeric and x are put back all the same.
  EXPECT_EQ(run("table(1/x, x, -1, 0, 1)"), "table(1/x, x, -1, 0, 1)");
  EXPECT_EQ(screen.text(), "\n-1,\t-1\n");
  EXPECT_FALSE(holds("x"));
  EXPECT_EQ(numeric(), "off");
  EXPECT_EQ(run("1/3"), "1/3");

  // With step 0 the sequence runs out after its one value instead of stopping.
  screen.clear_text();
  EXPECT_EQ(run("table(x^2, x, 3, 5, 0)"), "table(x^2, x, 3, 5, 0)");
  EXPECT_EQ(screen.text(), "\n3,\t9\n");

  // Without a value of numeric there is nothing to restore, so nothing is done.
  run("clear(numeric)");
  screen.clear_text();
  EXPECT_EQ(run("table(x, x, 1, 2, 1)"), "table(x, x, 1, 2, 1)");
  EXPECT_EQ(screen.text(), "");
}

TEST_F(CommandsTest, ListValues) {
  run_rows({
      {"list(x^2, x, 1, 3, 1)", "9, 4, 1"},
      {"list(x, x, 5, 1, 1)", "5"},
      {"list(x, x, 1, 3, 0)", "1"},
      {"list(x + a, x, 3, 1, -2)", "1 + a, 3 + a"},
      {"list([x], x, 1, 2, 1)", "[2], [1]"},
      // a list inside a list collects only its own values
      {"list(list(x*y, y, 1, 2, 1), x, 1, 2, 1)", "4, 2, 2, 1"},
      {"list(x, 2, 1, 3, 1)", "list(x, 2, 1, 3, 1)"},
      {"list(x, x, 1, 3)", "list(x, x, 1, 3)"},
  });
  EXPECT_EQ(list_entries(), 0);
  EXPECT_EQ(numeric(), "off");
  EXPECT_FALSE(holds("x"));
}

TEST_F(CommandsTest, ListResultIsARightNestedChain) {
  EXPECT_EQ(run("l := [list(x, x, 1, 3, 1)]"), "l := [3, 2, 1]");
  EXPECT_EQ(run("length(l)"), "2");
  EXPECT_EQ(run("member(l, 2)"), "2, 1");
}

TEST_F(CommandsTest, FaultsPartWayLeaveTheStoreAsItWas) {
  // w[2] refers to itself, so evaluating it ends the statement with a stack fault. The member
  // call waits for a number subscript, so w[x] is evaluated only inside the table.
  run("w[2] := w[2] + 1");
  EXPECT_THROW(run("table(x + member([0, w[x]], x), x, 1, 3, 1)"), RuntimeFault);
  EXPECT_EQ(screen.text(), "\n1,\t1\n");
  EXPECT_FALSE(holds("x"));
  EXPECT_EQ(numeric(), "off");

  EXPECT_THROW(run("list(w[x], x, 1, 3, 1)"), RuntimeFault);
  EXPECT_EQ(list_entries(), 0);
  // The inner list waits for a number bound, so it runs for x = 3 and then faults for x = 2
  // while the outer list holds a value.
  EXPECT_THROW(run("list(list(w[y], y, x, 2, 1), x, 3, 1, -1)"), RuntimeFault);
  EXPECT_EQ(list_entries(), 0);
}

TEST_F(CommandsTest, UserBreakEndsALongTableOrList) {
  for (const char* statement : {"table(x, x, 1, 10^9, 1)", "list(x, x, 1, 10^9, 1)"}) {
    request_user_break();
    EXPECT_EQ(fault_number([&] { run(statement); }), 1040) << statement;
    clear_user_break();
  }
  EXPECT_FALSE(holds("x"));
  EXPECT_EQ(numeric(), "off");
  EXPECT_EQ(list_entries(), 0);
}

TEST_F(CommandsTest, UnknownNamesAreNoCommand) {
  for (const char* name : {"tables", "Coef", "LIST", "expand2"}) {
    EXPECT_EQ(ws.names.find(name, NameKind::command), nullptr) << name;
  }
}

}  // namespace
}  // namespace qv
