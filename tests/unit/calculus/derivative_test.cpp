#include "calculus/derivative.h"

#include <gtest/gtest.h>

#include <string>

#include "simplify/reduce.h"
#include "support/faults.h"
#include "support/interpreter.h"

namespace qv {
namespace {

using test::fault_number;

// The golden settings with the shipped library directory, so that d.LI is found.
class DerivativeTest : public test::InterpreterTest {
 protected:
  DerivativeTest() { use_shipped_library(); }

  // The derivative helper on a parsed, simplified expression, written; "<none>" for no result.
  std::string derived(const std::string& e, const std::string& x) {
    Expr d = derivative_simplified(ws, reduce(ws, parse(e)), parse(x));
    return d ? written(d) : "<none>";
  }
};

// Without a library: only the rules of the store apply.
using DerivativeWithoutLibraryTest = test::InterpreterTest;

TEST_F(DerivativeTest, LibraryRulesThroughTheChainRule) {
  run_rows({
      {"d(ln(x), x)", "1/x"},
      {"d(sin(x), x)", "cos(x)"},
      {"d(cos(x), x)", "-sin(x)"},
      {"d(tan(x), x)", "1/cos(x)^2"},
      {"d(cot(x), x)", "-1/sin(x)^2"},
      {"d(sec(x), x)", "sec(x) tan(x)"},
      {"d(csc(x), x)", "-cot(x) csc(x)"},
      {"d(asin(x), x)", "1/\xfb(1 - x^2)"},
      {"d(acos(x), x)", "-1/\xfb(1 - x^2)"},
      {"d(atan(x), x)", "1/(1 + x^2)"},
      {"d(acot(x), x)", "-1/(1 + x^2)"},
      {"d(asec(x), x)", "1/\xfb(-1 + x^2)/|x|"},
      {"d(acsc(x), x)", "-1/\xfb(-1 + x^2)/|x|"},
      {"d(sinh(x), x)", "cosh(x)"},
      {"d(cosh(x), x)", "sinh(x)"},
      {"d(tanh(x), x)", "1/cosh(x)^2"},
      {"d(coth(x), x)", "-1/sinh(x)^2"},
      {"d(sech(x), x)", "-sech(x) tanh(x)"},
      {"d(csch(x), x)", "-coth(x) csch(x)"},
      {"d(asinh(x), x)", "1/\xfb(1 + x^2)"},
      {"d(acosh(x), x)", "1/\xfb(-1 + x)/\xfb(1 + x)"},
      {"d(atanh(x), x)", "1/(1 - x^2)"},
      {"d(acoth(x), x)", "1/(1 - x^2)"},
      {"d(asech(x), x)", "-1/\xfb(1 - x^2)/x"},
      {"d(acsch(x), x)", "-1/\xfb(1 + x^2)/|x|"},
      {"d(abs(x), x)", "sign(x)"},
      {"d(sign(x), x)", "0"},
      {"d(erf(x), x)", "2/\xfb\xe3 e^(-x^2)"},
      {"d(ei(x), x)", "e^x/x"},
      {"d(li(x), x)", "1/ln(x)"},
      // the special functions of two arguments, with respect to the second
      {"d(ei(2, x), x)", "x^2 e^x"},
      {"d(gamma(n, x), x)", "x^n e^(-x)"},
      {"d(li(3, x), x)", "ln(x)^3"},
      {"d(li(x, 2), x)", "d(li(x, 2), x)"},  // no rule for the first argument
      {"d(gamma(x, x), x)", "d(gamma(x, x), x)"},
      // the chain rule
      {"d(sin(2*x + 1), x)", "2 cos(1 + 2 x)"},
      {"d(cos(x^2), x)", "-2 x sin(x^2)"},
      {"d(ln(x^2 + 1), x)", "2 x/(1 + x^2)"},
      {"d(ei(1, x^2), x)", "2 x^3 e^(x^2)"},
  });
}

TEST_F(DerivativeTest, BuiltInRules) {
  run_rows({
      {"d(y, x)", "0"},
      {"d(5, x)", "0"},
      {"d(1/2, x)", "0"},
      {"d(2 + 3*i, x)", "0"},
      {"d(x, x)", "1"},
      {"d(x > 2, x)", "0"},  // relations are constant
      {"d(x^3, x)", "3 x^2"},
      {"d(1/x^2, x)", "-2/x^3"},
      {"d(sqrt(x), x)", "0.5/\xfbx"},
      {"d(e^(2*x), x)", "2 e^(2 x)"},
      {"d(exp(-x), x)", "-e^(-x)"},
      {"d(2^x, x)", "2^x ln(2)"},
      {"d(x^x, x)", "x^x (1 + ln(x))"},
      {"d(-x^2, x)", "-2 x"},
      {"d(x^2 - 3*x, x)", "-3 + 2 x"},
      {"d(x*sin(x), x)", "x cos(x) + sin(x)"},
      {"d(x/y, x)", "1/y"},  // the product x y^-1
      {"d(y/x, x)", "-y/x^2"},
      {"d([x^2, x, 7], x)", "[2 x, 1, 0]"},
      {"d(x = 3*x, x)", "1 = 3"},
      {"d(inte(f(x), x), x)", "f(x)"},
      {"d(y*x^2, y)", "x^2"},
      {"d(x^2, x^2)", "1"},
  });
}

TEST_F(DerivativeTest, CommandDoesNotApply) {
  run_rows({
      {"d(x^2, 2)", "d(x^2, 2)"},  // the variable is a number
      {"d(x^2, 1/2)", "d(x^2, 1/2)"},
      {"d(x^2, i)", "d(x^2, i)"},
      {"d(x^2, x, 2)", "2"},  // three arguments: not the command, the n-th derivative of d.LI
      {"d(x^2)", "d(x^2)"},
      {"d(u, f(x))", "d(u, f(x))"},  // a name when the variable is no name
      {"d(\"s\", x)", "d(s, x)"},
      {"d(a[1], x)", "d(a[1], x)"},
      {"d(h(x, y, x), x)", "d(h(x, y, x), x)"},  // three arguments, no rule
      {"d(h(y, x), x)", "d(h(y, x), x)"},        // two arguments, no rule
      {"d(d(g(x), x), x)", "d(g'(x), x)"},
  });
}

TEST_F(DerivativeTest, UnknownFunctionsKeepTheirDerivativeAsACall) {
  run_rows({
      {"d(g(x), x)", "g'(x)"},
      {"d(g(x^2), x)", "2 x g'(x^2)"},
      {"d(sin(g(x)), x)", "cos(g(x)) g'(x)"},
      {"d(g(y), x)", "0"},
  });
}

TEST_F(DerivativeTest, UserRulesAndExactDefinitions) {
  run_rows({
      {"d(h(x_), x_) := 1/h(x)", "h'(x_) := 1/h(x)"},
      {"d(h(3*x), x)", "3/h(3 x)"},
      {"d(k(a_, b_), b_) := a*b", "d(k(a_, b_), b_) := a b"},
      {"d(k(2, x^2), x)", "4 x^3"},
      {"d(k(x, 2), x)", "d(k(x, 2), x)"},  // the rule is for the second argument only
      // parameter names that disagree make no rule
      {"d(m(x_), y_) := 5", "d(m(x_), y_) := 5"},
      {"d(m(x), x)", "m'(x)"},
      {"d(n(a_, b_), a_) := 1", "d(n(a_, b_), a_) := 1"},
      {"d(n(x, y), y)", "d(n(x, y), y)"},
      // an exact definition, also inside the chain rule and the power rule
      {"d(q(x), x) := 7", "q'(x) := 7"},
      {"d(q(x), x)", "7"},
      {"d(q(x)^2, x)", "14 q(x)"},
      {"d(q(x), y)", "0"},
      {"d(p(x, y), x) := y", "d(p(x, y), x) := y"},
      {"d(p(x, y), x)", "y"},
      // a user rule for a library function replaces the library's
      {"d(sin(x), x)", "cos(x)"},
      {"d(sin(x_), x_) := 5", "sin'(x_) := 5"},
      {"d(sin(x), x)", "5"},
  });
}

TEST_F(DerivativeWithoutLibraryTest, PowersNeedTheRuleForLn) {
  run_rows({
      {"d(x^3, x)", "3 x^3 ln'(x)"},
      {"d(sin(x), x)", "sin'(x)"},
      {"d(e^(2*x), x)", "2 e^(2 x)"},
      {"d(sin(x_), x_) := cos(x)", "sin'(x_) := cos(x)"},
      {"d(sin(x), x)", "cos(x)"},
      {"d(ln(x_), x_) := 1/x", "ln'(x_) := 1/x"},
      {"d(x^3, x)", "3 x^2"},
  });
}

TEST_F(DerivativeTest, HelpersLookForTheLibraryThemselves) {
  EXPECT_FALSE(ws.store.looked_for("d"));
  EXPECT_EQ(derived("sin(x)", "x"), "cos(x)");
  EXPECT_TRUE(ws.store.looked_for("d"));
  EXPECT_EQ(derived("x^2 + y", "x"), "2 x");
  EXPECT_EQ(derived("a[1]", "x"), "<none>");
  EXPECT_EQ(derived("x^2", "2"), "<none>");  // x has no derivative in a number

  // a sequence, and a name when the variable is not a name
  Expr pair = make_comma(parse("x^2"), parse("y"));
  EXPECT_EQ(written(derivative_simplified(ws, pair, make_var("x"))), "2 x, 0");
  EXPECT_FALSE(derivative(ws, make_var("y"), parse("f(x)")));
  EXPECT_FALSE(derivative(ws, make_divide(make_var("x"), make_var("y")), make_var("x")));
  EXPECT_FALSE(derivative(ws, make_string("x"), make_var("x")));
  // the integral in another variable
  EXPECT_FALSE(
      derivative(ws, make_f("inte", make_comma(parse("f(x)"), make_var("y"))), make_var("x")));

  const Expr x = make_var("x");
  EXPECT_TRUE(is_constant_in(ws, parse("y*sin(z) + 3"), x));
  EXPECT_TRUE(is_constant_in(ws, parse("x - x"), x));
  EXPECT_FALSE(is_constant_in(ws, parse("y*sin(x)"), x));
  EXPECT_FALSE(is_constant_in(ws, parse("g(x)"), x));
  EXPECT_FALSE(is_constant_in(ws, parse("a[x]"), x));  // no derivative: not constant
}

TEST_F(DerivativeWithoutLibraryTest, HelpersMarkTheLibraryLookedFor) {
  int loads = 0;
  ws.load_library = [&loads](Workspace&, const std::string& name) {
    if (name == "d") ++loads;
  };
  EXPECT_TRUE(is_constant_in(ws, parse("y"), make_var("x")));
  EXPECT_TRUE(derivative_simplified(ws, parse("x"), make_var("x")).is_int(1));
  EXPECT_EQ(loads, 1);
}

TEST_F(DerivativeTest, DeepInputEndsWithStackFault) {
  Expr e = make_var("x");
  for (int k = 0; k < 200000; ++k) e = make_f("sin", e);
  EXPECT_EQ(fault_number([&] { derivative(ws, e, make_var("x")); }), 1010);
}

}  // namespace
}  // namespace qv
