/*
 * Tests integration through the interpreter: each row runs a statement and compares its result,
 * written in math notation, with the expected text. Rows within a test run in order on one
 * workspace, so a rule defined in one row, such as the derivative of h or the integral of q, is
 * used by the rows after it. The last two tests call the routine more directly: one checks that a
 * value stored under x$ survives an integration, the other that input nested far too deep ends in
 * a fault number instead of a crash.
 */
#include "calculus/integral.h"

#include <gtest/gtest.h>

#include <string>

#include "support/faults.h"
#include "support/interpreter.h"

namespace qv {
namespace {

using test::fault_number;

// The golden settings with the shipped library directory, so that inte.LI and d.LI load.
class IntegralTest : public test::InterpreterTest {
 protected:
  IntegralTest() { use_shipped_library(); }
};

// Names other than x, such as y and sin(y), are taken as constant factors, and a linear inner
// argument divides by its coefficient: (2*x + 1)^3 gives (2*x + 1)^4/(4*2) = 1/8 (1 + 2 x)^4.
// Lists are integrated element by element.
TEST_F(IntegralTest, LinearityConstantsAndPowers) {
  run_rows({
      {"inte(x, x)", "1/2 x^2"},
      {"inte(5, x)", "5 x"},
      {"inte(y, x)", "x y"},
      {"inte(3*x^2, x)", "x^3"},
      {"inte(-x^2, x)", "-1/3 x^3"},
      {"inte(sin(y)*x, x)", "1/2 x^2 sin(y)"},
      {"inte(x^a, x)", "x^(1 + a)/(1 + a)"},
      {"inte((2*x + 1)^3, x)", "1/8 (1 + 2 x)^4"},
      {"inte(1/x^2, x)", "-1/x"},
      {"inte(a*x + b, x)", "1/2/a (b + a x)^2"},
      {"inte([x, 2*x], x)", "[1/2 x^2, x^2]"},
      {"inte(d(g(x), x), x)", "g(x)"},
  });
}

// The absolute value of 1/x is written as a product with sign. Irreducible quadratics are
// completed to a square: x^2 + 4*x + 13 = (x + 2)^2 + 9 gives 1/3 atan((x + 2)/3), written 1/3
// atan(2/3 + 1/3 x).
TEST_F(IntegralTest, ReciprocalsAndQuadratics) {
  run_rows({
      {"inte(1/x, x)", "ln(x sign(x))"},
      {"inte(5/(1 - x), x)", "-5 ln((1 - x) sign(1 - x))"},
      {"inte(1/(x^2 + 1), x)", "atan(x)"},
      {"inte(1/(x^2 - 1), x)", "1/2 ln(|(-1 + x)/(1 + x)|)"},
      {"inte(1/(x^2 + 2*x + 1), x)", "-1/(1 + x)"},
      {"inte(1/(x^2 + 4*x + 13), x)", "1/3 atan(2/3 + 1/3 x)"},
      {"inte(x/(x^2 + 2*x + 2), x)", "-atan(1 + x) + 1/2 ln(|2 + 2 x + x^2|)"},
      {"inte(x/(x^2 + 1), x)", "1/2 ln((1 + x^2) sign(1 + x^2))"},
  });
}

// Forms without an elementary antiderivative come out in erf, gamma, ei and li. Some expected
// strings hold the writer's non-ASCII characters as escaped bytes, compared byte for byte.
TEST_F(IntegralTest, ExponentialsLogarithmsAndSpecialFunctions) {
  run_rows({
      {"inte(e^(3*x), x)", "1/3 e^(3 x)"},
      {"inte(e^(-x^2), x)", "1/2 \xFB\xE3 erf(x)"},
      {"inte(e^(-x^3), x)", "1/3 gamma(-2/3, x^3)"},
      {"inte(e^(x^3), x)", "1/3 ei(-2/3, x^3)"},
      {"inte(ln(x), x)", "-x + x ln(x)"},
      {"inte(ln(x)^3, x)", "-6 x + 6 x ln(x) - 3 x ln(x)^2 + x ln(x)^3"},
      {"inte(ln(2*x)^a, x)", "1/2 li(a, 2 x)"},
      {"inte(x^3*ln(x)^2, x)", "1/32 x^4 - 1/32 x^4 ln(x^4) + 1/64 x^4 ln(x^4)^2"},
      {"inte(ln(x)^2/x, x)", "1/3 ln(x)^3"},
      {"inte(x^a*e^(-x), x)", "gamma(a, x)"},
      {"inte(x^a*e^x, x)", "ei(a, x)"},
      {"inte(abs(x)^2, x)", "1/3 x |x|^2"},
      {"inte(abs(2*x + 1)^3, x)", "(1/8 + 1/4 x) |1 + 2 x|^3"},
  });
}

// The h rows depend on order: the first defines only the derivative of h, and the second
// integrates h(x) by parts with it. The numeric row confirms numeric is off before the asech row.
TEST_F(IntegralTest, ProductsByPartsAndSubstitution) {
  run_rows({
      {"inte(x*e^x, x)", "-e^x + x e^x"},
      {"inte(x*e^(-2*x), x)", "-1/4 e^(-2 x) - 1/2 x e^(-2 x)"},
      {"inte(x*ln(x), x)", "-1/4 x^2 + 1/2 x^2 ln(x)"},
      {"inte(x^2*sin(x), x)", "2 cos(x) - x^2 cos(x) + 2 x sin(x)"},
      {"inte(x*cos(x^2), x)", "1/2 sin(x^2)"},
      {"inte(cos(x)*e^sin(x), x)", "e^sin(x)"},
      {"inte(sin(x)*cos(x), x)", "1/2 sin(x)^2"},
      {"inte(x/(x + 1)^3, x)", "-1/2 x/(1 + x)^2 - 1/2/(1 + x)"},
      {"inte(x^3*cos(x^2), x)", "0.5 cos(x^2) + 0.5 x^2 sin(x^2)"},
      // h is known only by its derivative 2 x: not taken for x^2, but integrated by parts
      {"d(h(x_), x_) := 2*x", "h'(x_) := 2 x"},
      {"inte(h(x), x)", "-2/3 x^3 + x h(x)"},
      {"numeric", "off"},
      {"inte(asech(t), t)", "t asech(t) + asin(t)"},
  });
}

// The rule for q has the pattern variable x_, so it also serves q(3*x) with the factor 1/3. The
// rule for r has none, so it matches only with x, and r(y) in y stays unevaluated.
TEST_F(IntegralTest, LibraryRulesOfBothForms) {
  run_rows({
      {"inte(sin(x), x)", "-cos(x)"},
      {"inte(cos(2*x + 1), x)", "1/2 sin(1 + 2 x)"},
      {"inte(sec(t)^2, t)", "tan(t)"},
      {"inte(sec(t)*tan(t), t)", "sec(t)"},
      {"inte(atan(x), x)", "x atan(x) - 1/2 ln(1 + x^2)"},
      {"inte(1/sqrt(1 - t^2), t)", "asin(t)"},
      {"inte(1/sqrt(x^2 - 1), x)", "ln(|x + \xFB(-1 + x^2)|)"},
      {"inte(1/sqrt(t^2 - 1), t)", "ln(|t + \xFB(-1 + t^2)|)"},
      {"inte(g(2*x), x)", "1/2 \xF4 g(2 x) d(2 x)"},
      {"inte(q(x_), x_) := p(x)", "\xF4 q(x_) dx_ := p(x)"},
      {"inte(q(3*x), x)", "1/3 p(3 x)"},
      {"inte(r(x), x) := s", "\xF4 r(x) dx := s"},
      {"inte(r(x), x)", "s"},
      {"inte(r(y), y)", "\xF4 r(y) dy"},
  });
}

// A variable of integration that is a number, such as 2 or 1/2, leaves the call unevaluated with
// its d written. An equation is integrated side by side, with a constant added on the right.
TEST_F(IntegralTest, EquationsAndWhatStaysUnevaluated) {
  run_rows({
      {"inte(x = x^2, x)", "1/2 x^2 = constant + 1/3 x^3"},
      {"inte(f(x), x)", "\xF4 f(x) dx"},
      {"inte(x^2, 2)", "\xF4 x^2 d2"},
      {"inte(x^2, 1/2)", "\xF4 x^2 d(1/2)"},
      {"inte(x = 1, 3)", "\xF4 x = 1 d3"},
      // 1/|x| is not x |x|^-1/0: no antiderivative of that shape
      {"inte(1/abs(x), x)", "\xF4 1/|x| dx"},
      // by parts turns x tan(x) into x^2/cos(x)^2 and back: it stays, without a fault
      {"inte(x*tan(x), x)", "\xF4 x tan(x) dx"},
      // an integral of g' left open inside is not taken for g
      {"inte(acsc(x), x)", "x acsc(x) + \xF4 x/\xFB(-1 + x^2)/|x| dx"},
  });
}

TEST_F(IntegralTest, TheTemporaryVariableIsLeftAsItWas) {
  // Storing 7 under x$ before the call checks that integration neither reads this value nor leaves
  // it changed.
  ws.store.set_value(make_var("x$"), make_int(7));
  EXPECT_EQ(run("inte(x^3*cos(x^2), x)"), "0.5 cos(x^2) + 0.5 x^2 sin(x^2)");
  // lookup_value gives an empty Expr when there is no value, so the ASSERT must come before
  // is_int.
  Expr kept = ws.store.lookup_value(make_var("x$"));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept.is_int(7));
}

TEST_F(IntegralTest, DeepInputEndsWithTheStackFault) {
  Expr deep = make_var("x");
  // 200000 nested sign calls are deeper than the recursion can go. integral is called directly,
  // and fault_number catches the fault and gives its number, 1010.
  for (int i = 0; i < 200000; ++i) deep = make_sign(deep);
  EXPECT_EQ(fault_number([&] { integral(ws, deep, make_var("x")); }), 1010);
}

}  // namespace
}  // namespace qv
