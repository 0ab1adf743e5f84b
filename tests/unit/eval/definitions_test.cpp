#include <gtest/gtest.h>

#include <string>

#include "support/faults.h"
#include "support/interpreter.h"

namespace qv {
namespace {

using test::fault_number;

class DefinitionsTest : public test::MinimalInterpreterTest {
 protected:
  bool has_if() { return run("if(1 > 0, yes)") == "yes"; }
};

TEST_F(DefinitionsTest, OneArgumentShapes) {
  run_rows({
      {"f(x_) := x^2", "f(x_) := x^2"},
      {"f(3)", "9"},
      {"f(a + b)", "(a + b)^2"},
      {"n(-x_) := x", "n(-x_) := x"},
      {"n(-a)", "a"},
      {"n(a)", "n(a)"},
      {"s(x_ + y_) := [x, y]", "s(x_ + y_) := [x, y]"},
      {"s(a + b)", "[a, b]"},
      {"s(a - b)", "s(a - b)"},
      {"d2(x_ - y_) := [x, y]", "d2(x_ - y_) := [x, y]"},
      {"d2(a - b)", "[a, b]"},
      {"m(x_ * y_) := [x, y]", "m(x_*y_) := [x, y]"},
      {"m(a*b)", "[a, b]"},
      {"m(a + b)", "m(a + b)"},
      {"p(x_^y_) := [x, y]", "p(x_^y_) := [x, y]"},
      {"p(a^b)", "[a, b]"},
      {"q(sin(x_)) := x", "q(sin(x_)) := x"},
      {"q(sin(t))", "t"},
      {"q(cos(t))", "q(cos(t))"},  // the inner function name must be the key's
      {"u(1 + 1)", "u(2)"},        // no definition: the call with its argument evaluated
  });
}

// A one-argument call tries the shape of its kind before the plain parameter, whatever the
// order of the definitions.
TEST_F(DefinitionsTest, ShapeOfTheKindBeforePlainParameter) {
  run_rows({
      {"p(z_) := [z]", "p(z_) := [z]"},
      {"p(x_ + y_) := [x, y]", "p(x_ + y_) := [x, y]"},
      {"p(a + b)", "[a, b]"},
      {"p(a*b)", "[a*b]"},
      {"p(-a)", "[-a]"},
      {"q(z_) := [z]", "q(z_) := [z]"},
      {"q(sin(y_)) := y", "q(sin(y_)) := y"},
      {"q(sin(t))", "t"},
      {"q(cos(t))", "[cos(t)]"},
  });
}

// Within one shape the earliest entry wins; keys differing only in their pattern names are
// different entries.
TEST_F(DefinitionsTest, FirstEntryOfAShapeWins) {
  run_rows({
      {"f(x_) := 1", "f(x_) := 1"},
      {"f(y_) := 2", "f(y_) := 2"},
      {"f(a)", "1"},
      {"f(x_) := 3", "f(x_) := 3"},  // set again: moves behind f(y_)
      {"f(a)", "2"},
  });
}

TEST_F(DefinitionsTest, TwoArgumentShapes) {
  run_rows({
      {"g(x_ + y_, z_) := x*y*z", "g(x_ + y_, z_) := x*y*z"},
      {"g(a + b, c)", "a*b*c"},
      {"g(a, c)", "g(a, c)"},
      {"r(x_ - y_, z_) := [x, y, z]", "r(x_ - y_, z_) := [x, y, z]"},
      {"r(a - b, c)", "[a, b, c]"},
      {"k(x_*y_^2, z_) := [x, y, z]", "k(x_*y_^2, z_) := [x, y, z]"},
      {"k(3*t^2, 5)", "[3, t, 5]"},
      {"k(3*t^3, 5)", "k(3*t^3, 5)"},  // the exponent is fixed
      {"m(x_*y_, z_) := [x, y, z]", "m(x_*y_, z_) := [x, y, z]"},
      {"m(3*t^3, 5)", "[3, t^3, 5]"},
      {"w(x_^y_, z_) := [x, y, z]", "w(x_^y_, z_) := [x, y, z]"},
      {"w(a^b, c)", "[a, b, c]"},
      {"fl(a, y_) := [y]", "fl(a, y_) := [y]"},
      {"fl(a, c)", "[c]"},
      {"fl(b, c)", "fl(b, c)"},
      {"fs(x_, b) := [x]", "fs(x_, b) := [x]"},
      {"fs(a, b)", "[a]"},
      {"fs(a, c)", "fs(a, c)"},
      {"two(x_, y_) := [y, x]", "two(x_, y_) := [y, x]"},
      {"two(a, b)", "[b, a]"},
      {"two(y, x)", "[x, y]"},  // parameters are bound all at once
      {"two(a)", "two(a)"},
      {"two(a, b, c)", "two(a, b, c)"},
  });
}

TEST_F(DefinitionsTest, ExpressionTogetherWithItsVariable) {
  run_rows({
      {"slope(x_^2, x_) := 2*x", "slope(x_^2, x_) := 2*x"},
      {"slope(t^2, t)", "2*t"},
      {"slope(t^2, u)", "slope(t^2, u)"},
      {"slope(t^3, t)", "slope(t^3, t)"},
      {"area(sin(y_) + y_, y_) := y", "area(y_ + sin(y_), y_) := y"},
      {"area(sin(t) + t, t)", "t"},
      {"area(sin(t) + u, t)", "area(u + sin(t), t)"},
  });
}

// Where two shapes compete, the earlier shape wins even when its definition came later.
TEST_F(DefinitionsTest, OrderBetweenTwoArgumentShapes) {
  run_rows({
      // a product whose second factor is a power: fixed exponent before plain product
      {"k(x_*y_, z_) := four", "k(x_*y_, z_) := four"},
      {"k(x_*y_^2, z_) := three", "k(x_*y_^2, z_) := three"},
      {"k(3*t^2, 5)", "three"},
      {"k(3*t^3, 5)", "four"},
      // the kind of the first argument before a fixed first argument
      {"a1(a + b, z_) := fixed", "a1(a + b, z_) := fixed"},
      {"a1(x_ + y_, z_) := sum", "a1(x_ + y_, z_) := sum"},
      {"a1(a + b, c)", "sum"},
      // a fixed first argument before a fixed second one
      {"a2(x_, b) := second", "a2(x_, b) := second"},
      {"a2(a, y_) := first", "a2(a, y_) := first"},
      {"a2(a, b)", "first"},
      // a fixed second argument before the expression-and-variable shape
      {"a3(x_^2, x_) := variable", "a3(x_^2, x_) := variable"},
      {"a3(x_, t) := second", "a3(x_, t) := second"},
      {"a3(t^2, t)", "second"},
      // the expression-and-variable shape before two plain parameters
      {"a4(x_, y_) := plain", "a4(x_, y_) := plain"},
      {"a4(x_^2, x_) := variable", "a4(x_^2, x_) := variable"},
      {"a4(t^2, t)", "variable"},
      {"a4(t^2, u)", "plain"},
  });
}

TEST_F(DefinitionsTest, ThreeToSevenArgumentsAndMore) {
  run_rows({
      {"h(x_, y_, z_) := x + y + z", "h(x_, y_, z_) := x + y + z"},
      {"h(1, 2, 3)", "6"},
      {"h(1, 2)", "h(1, 2)"},
      {"h(1, 2, 3, 4)", "h(1, 2, 3, 4)"},
      {"h(1, 2, z_) := z", "h(1, 2, z_) := z"},  // all but the last fixed: tried first
      {"h(1, 2, 3)", "3"},
      {"h(2, 2, 3)", "7"},
      {"s7(a_, b_, c_, d_, e_, f_, g_) := [g, a]", "s7(a_, b_, c_, d_, e_, f_, g_) := [g, a]"},
      {"s7(1, 2, 3, 4, 5, 6, 7)", "[7, 1]"},
      {"s8(a_, b_, c_, d_, e_, f_, g_, h_) := [h]", "s8(a_, b_, c_, d_, e_, f_, g_, h_) := [h]"},
      {"s8(1, 2, 3, 4, 5, 6, 7, 8)", "s8(1, 2, 3, 4, 5, 6, 7, 8)"},
      {"s8(1, 2, 3, 4, 5, 6, 7, z_) := [z]", "s8(1, 2, 3, 4, 5, 6, 7, z_) := [z]"},
      {"s8(1, 2, 3, 4, 5, 6, 7, 8)", "[8]"},
      // three arguments are never taken by a two-argument shape
      {"t3(x_ + y_, z_) := sum", "t3(x_ + y_, z_) := sum"},
      {"t3(a + b, c, d)", "t3(a + b, c, d)"},
  });
}

// Exact arguments answer the call as written; patterns answer the evaluated argument.
TEST_F(DefinitionsTest, ExactKeysBeforePatterns) {
  run_rows({
      {"f(x_) := 2", "f(x_) := 2"},
      {"f(0) := 1", "f(0) := 1"},
      {"f(0)", "1"},
      {"f(1 - 1)", "2"},
      {"f(5)", "2"},
  });
}

// A body is evaluated at each call with the definitions valid then; eval stores a value.
TEST_F(DefinitionsTest, DelayedAndImmediateDefinitions) {
  run_rows({
      {"f(x_) := x + c", "f(x_) := x + c"},
      {"c := 1", "c := 1"},
      {"f(2)", "3"},
      {"c := 5", "c := 5"},
      {"f(2)", "7"},
      {"g(x_) := eval(c + 1)", "g(x_) := 6"},
      {"c := 0", "c := 0"},
      {"g(9)", "6"},
  });
}

TEST_F(DefinitionsTest, ClearRemovesEveryDefinitionOfAFunction) {
  run_rows({
      {"f(x_) := x^2", "f(x_) := x^2"},
      {"f(0) := 1", "f(0) := 1"},
      {"f(x_, y_) := x*y", "f(x_, y_) := x*y"},
      {"g(x_) := 3", "g(x_) := 3"},
      {"y := 4", "y := 4"},
      {"y2 := 5", "y2 := 5"},
      {"clear(f(x))", "cleared"},
      {"f(0)", "f(0)"},
      {"f(3)", "f(3)"},
      {"f(a, b)", "f(a, b)"},
      {"g(0)", "3"},
      {"clear(y)", "cleared"},
      {"y", "y"},
      {"y2", "5"},
      {"clear(nothing)", "cleared"},
  });
}

TEST_F(DefinitionsTest, EndlessRecursionEndsWithStackFault) {
  run("f(x_) := f(x) + 1");
  EXPECT_EQ(fault_number([&] { run("f(1)"); }), 1010);
  // The substitution pairs of the abandoned calls are gone and the workspace still works.
  EXPECT_TRUE(ws.store.getdata.empty());
  EXPECT_EQ(run("g(x_) := x + 1"), "g(x_) := x + 1");
  EXPECT_EQ(run("g(1)"), "2");
}

// A body that fails to evaluate gives way to the next entry of its shape, then to the next
// shape; a call with nothing left stays unevaluated.
TEST_F(DefinitionsTest, FailingBodyTriesNextEntryThenNextShape) {
  if (!has_if()) GTEST_SKIP() << "if is not available yet";
  run_rows({
      {"f(x_) := if(x > 0, positive)", "f(x_) := if(x > 0, positive)"},
      {"f(y_) := other", "f(y_) := other"},
      {"f(1)", "positive"},
      {"f(-1)", "other"},
      {"g(x_ + y_) := if(x > 0, sum)", "g(x_ + y_) := if(x > 0, sum)"},
      {"g(z_) := any", "g(z_) := any"},
      {"g(1 + a)", "sum"},
      {"g(a + b)", "any"},
      {"h(x_) := if(x > 0, positive)", "h(x_) := if(x > 0, positive)"},
      {"h(-1)", "h(-1)"},
      {"slope(x_^2, x_) := if(x > 0, positive)", "slope(x_^2, x_) := if(x > 0, positive)"},
      {"slope(y_^2, y_) := other", "slope(y_^2, y_) := other"},
      {"slope(2^2, 2)", "slope(4, 2)"},  // the argument is evaluated first
      {"slope(t^2, t)", "other"},
  });
}

// A body may remove the definitions of its own function while it is being applied.
TEST_F(DefinitionsTest, BodyThatClearsItsOwnFunction) {
  if (!has_if()) GTEST_SKIP() << "if is not available yet";
  run_rows({
      {"once(x_) := block(clear(once(z)), x + 1)", "once(x_) := block(clear(once(z)), x + 1)"},
      {"once(1)", "2"},
      {"once(1)", "once(1)"},
  });
}

TEST_F(DefinitionsTest, RecursionEndedByIf) {
  if (!has_if()) GTEST_SKIP() << "if is not available yet";
  run_rows({
      {"fac2(x_) := if(x > 0, x * fac2(x - 1), 1)", "fac2(x_) := if(x > 0, x*fac2(x - 1), 1)"},
      {"fac2(3)", "6"},
      {"fac2(5)", "120"},
      {"fac2(0)", "1"},
  });
}

}  // namespace
}  // namespace qv
