/*
 * Runs statements through the interpreter fixture and checks the written results, what the store
 * keeps and the faults raised. Assignments are stored and followed at lookup, and definitions are
 * stored as written unless wrapped in eval. Subscripts select list elements, and clear removes
 * stored values. Library loading goes through the workspace's load_library hook, which a test may
 * replace.
 */
#include "eval/evaluate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/faults.h"
#include "support/interpreter.h"

namespace qv {
namespace {

using test::fault_number;

using EvaluateTest = test::MinimalInterpreterTest;

TEST_F(EvaluateTest, StatementsInOrder) {
  run_rows({
      {"x := y", "x := y"},
      {"y := 5", "y := 5"},
      {"x", "5"},                        // values are followed through
      {"f(x_) := x^2", "f(x_) := x^2"},  // a definition is stored as written
      {"g(1) := eval(y)", "g(1) := 5"},
      {"y := 6", "y := 6"},
      {"g(1)", "5"},
      {"a + b := 7", "a + b := 7"},
      {"a + b", "7"},
      {"b + a", "7"},  // the sum is put in order, and then its value is found
      {"l := [p, q, r]", "l := [p, q, r]"},
      {"l[2]", "q"},
      {"l[4]", "l[4]"},
      {"l[0]", "l[0]"},
      {"l[1.6]", "q"},
      {"k := 3", "k := 3"},
      {"l[k]", "r"},  // a computed subscript selects too
      {"w[1] := 9", "w[1] := 9"},
      {"j := 1", "j := 1"},
      {"w[j]", "9"},
      {"clear(x)", "cleared"},
      {"x", "x"},
      {"clear(g(z))", "cleared"},
      {"g(1)", "g(1)"},
      {"m := 1, n := 2", "m := 1, n := 2"},
      {"n", "2"},
      {"graph := 5", "graph := 5"},
  });
}

TEST_F(EvaluateTest, LastKeyOfASetWins) {
  run("x := 1");
  run("x := 2");
  // Only one entry keyed by x may remain after the second assignment, and its value must be the
  // later one.
  auto entries = ws.store.getvar.entries();
  int count = 0;
  for (const auto* e : entries) count += e->key.is_var("x") ? 1 : 0;
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(ws.store.lookup_value(make_var("x")).is_int(2));
}

TEST_F(EvaluateTest, LibraryIsLookedForOncePerName) {
  std::vector<std::string> loads;
  // Records each name the evaluator asks the library for and loads nothing; the third statement
  // adds only k because h was already looked for.
  ws.load_library = [&loads](Workspace&, const std::string& name) { loads.push_back(name); };
  run("h(1)");
  run("h(2)");
  run("k(h(3))");
  EXPECT_EQ(loads, (std::vector<std::string>{"h", "k"}));
  EXPECT_TRUE(ws.store.looked_for("h"));
}

TEST_F(EvaluateTest, SelfReferenceEndsWithStackFault) {
  run("x := x + 1");
  EXPECT_EQ(fault_number([&] { run("x"); }), 1010);
  // The workspace is still usable.
  EXPECT_EQ(run("z := 4"), "z := 4");
}

}  // namespace
}  // namespace qv
