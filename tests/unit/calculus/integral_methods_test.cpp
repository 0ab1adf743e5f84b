// The library's integration methods (inte.LI and the built-in helpers it calls) on golden
// cases, the hook that hands them what the rules leave, and the definition's results without
// a library.
#include <gtest/gtest.h>

#include "support/interpreter.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

class IntegralMethodsTest : public test::InterpreterTest {
 protected:
  IntegralMethodsTest() { use_shipped_library(); }
};

TEST_F(IntegralMethodsTest, Substitution) {
  run_rows({
      {"inte(x*e^(x^2), x)", "1/2 e^(x^2)"},
      {"inte(e^(2*x)*cos(e^x), x)", "cos(e^x) + e^x sin(e^x)"},
      {"inte(x/sqrt(x^2 + 1), x)", "\xFB(1 + x^2)"},
      {"inte(1/(x*ln(x)), x)", "ln(ln(x) sign(ln(x)))"},
      {"inte(cos(x)*e^sin(x), x)", "e^sin(x)"},
      {"inte(sqrt(x)/(x + 1), x)", "2 x^(1/2) - 2 atan(x^(1/2))"},
  });
}

TEST_F(IntegralMethodsTest, ByParts) {
  run_rows({
      {"inte(x^2*atan(x), x)",
       "-1/6 - 1/6 x^2 + 1/3 x^3 atan(x) + 1/6 ln((1 + x^2) sign(1 + \nx^2))"},
      {"inte(x*ln(x + 1), x)",
       "-1/4 (-1 + x)^2 + 1/2 x^2 ln(1 + x) - 1/2 ln((1 + x) sign(1 + \nx))"},
      {"inte(ln(2*x + 1), x)", "-1/2 - x + x ln(1 + 2 x) + 1/2 ln((1 + 2 x) sign(1 + 2 x))"},
      // the cyclic case by its closed form
      {"inte(e^x*sin(x), x)", "e^x (-1/2 cos(x) + 1/2 sin(x))"},
  });
}

TEST_F(IntegralMethodsTest, TrigonometricPowersAndProducts) {
  run_rows({
      {"inte(sin(x)^3*cos(x)^2, x)", "-1/3 cos(x)^3 + 1/5 cos(x)^5"},
      {"inte(tan(x)^3, x)", "1/2/cos(x)^2 + ln(|cos(x)|)"},
      {"inte(sec(x)^3, x)", "1/2 ln(|sec(x) + tan(x)|) + 1/2/cos(x)^2 sin(x)"},
      {"inte(sin(2*x)*cos(3*x), x)", "1/2 cos(x) - 1/10 cos(5 x)"},
  });
}

TEST_F(IntegralMethodsTest, RootsOfQuadratics) {
  run_rows({
      {"inte(sqrt(1 - x^2), x)", "1/2 x (1 - x^2)^(1/2) + 1/2 asin(x)"},
      {"inte(1/sqrt(2*x - x^2), x)", "asin(-1 + x)"},
      {"inte(1/sqrt(x^2 + 2*x + 5), x)", "asinh(1/2 + 1/2 x)"},
      {"inte(1/sqrt(x^2 - 1), x)", "ln(|x + \xFB(-1 + x^2)|)"},
      {"inte(1/(x*sqrt(x^2 + 1)), x)", "1/2 ln(|(-1 + (1 + x^2)^(1/2))/(1 + (1 + x^2)^(1/2))|)"},
  });
}

TEST_F(IntegralMethodsTest, QuotientsWithLinearAndQuadraticDenominators) {
  run_rows({
      {"inte((x - 3)/(x^2 - 2*x + 2)^2, x)",
       "-1/2/(2 - 2 x + x^2) + (1 - x)/(2 - 2 x + x^2) - atan(-1 + x)"},
      {"inte(1/(x^2 + 1)^2, x)", "1/2 x/(1 + x^2) + 1/2 atan(x)"},
      // partial fractions -1 + x + 1/(1 + x); the linear part integrates as a whole
      {"inte(x^2/(x + 1), x)", "1/2 (-1 + x)^2 + ln((1 + x) sign(1 + x))"},
      {"inte(x/(x^4 + 1), x)", "1/2 atan(x^2)"},
  });
}

TEST_F(IntegralMethodsTest, SpecialFunctionsWithWholeOrders) {
  run_rows({
      // inte.LI holds their definitions
      {"inte(x, x)", "1/2 x^2"},
      {"ei(3, u)", "-6 e^u + 6 u e^u - 3 u^2 e^u + u^3 e^u"},
      {"gamma(2, u)", "-2 e^(-u) - 2 u e^(-u) - u^2 e^(-u)"},
      {"li(2, u)", "2 u - 2 u ln(u) + u ln(u)^2"},
      // no elementary form
      {"ei(-1, u)", "ei(-1, u)"},
  });
}

TEST_F(IntegralMethodsTest, WhatNoMethodTakesStaysAndAUserMethodJoinsIn) {
  run_rows({
      {"inte(sin(x)/x, x)", "\xF4 sin(x)/x dx"},
      {"inteuser(f_, y_) := if(f == sin(y)/y, si(y))",
       "inteuser(f_, y_) := if(f == sin(y)/y, si(y))"},
      {"inte(sin(x)/x, x)", "si(x)"},
      {"inte(3*sin(t)/t + t, t)", "1/2 t^2 + 3 si(t)"},
  });
}

// Without a library the rules alone answer, exactly as they are defined.
TEST_F(IntegralMethodsTest, AnEmptyLibraryLeavesTheRulesAlone) {
  test::ScratchDirectory empty("inte_empty_library");
  use_library_directory(empty.path().string() + "/");
  run_rows({
      {"inte(x*e^(x^2), x)", "1/2 ei(0, x^2)"},
      {"inte(x^2*e^x, x)", "ei(2, x)"},
      {"inte(e^x*sin(x), x)", "\xF4 e^x sin(x) dx"},
      {"inte(sin(x)^3, x)", "\xF4 sin(x)^3 dx"},
  });
}

}  // namespace
}  // namespace qv
