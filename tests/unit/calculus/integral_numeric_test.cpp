// Checks antiderivatives by their values: d(inte(E, x), x) must match E at sample points wherever
// both are finite reals; where the derivative has no numeric value (a function the simplifier
// cannot evaluate) the central difference of inte(E, x) stands in for it.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "calculus/integral.h"
#include "eval/run_statement.h"
#include "rewrite/substitute.h"
#include "simplify/reduce.h"
#include "support/interpreter.h"

namespace qv {
namespace {

class IntegralNumericTest : public test::InterpreterTest {
 protected:
  IntegralNumericTest() { use_shipped_library(); }

  // The value of e at x = at, or NaN when it is no finite real number.
  double value_at(const Expr& e, double at) {
    ws.store.set_system_value("numeric", make_var("on"));
    Expr v = reduce(ws, substitute(ws, {make_var("x")}, {make_int(at)}, e));
    ws.store.set_system_value("numeric", make_var("off"));
    if (v.is(ExprKind::int_) && std::isfinite(v.value())) return v.value();
    if (v.is(ExprKind::fract) && v.den() != 0.0) return v.num() / v.den();
    return std::nan("");
  }
};

TEST_F(IntegralNumericTest, TheDerivativeOfTheIntegralGivesTheIntegrand) {
  const std::vector<std::string> corpus = {
      // polynomials and powers
      "x",
      "7",
      "3*x^2",
      "x^3 - 2*x + 1",
      "(2*x + 1)^3",
      "(1 - x)^4",
      "sqrt(x)",
      "x^(1/3)",
      "1/x^2",
      "1/(3*x + 2)^2",
      "(2*x + 5)^(1/2)",
      "1/sqrt(x + 4)",
      // rational and quadratic forms
      "1/x",
      "1/(2*x + 3)",
      "5/(1 - x)",
      "1/(x^2 + 1)",
      "1/(x^2 - 1)",
      "1/(x^2 + 2*x + 1)",
      "1/(x^2 + 4*x + 13)",
      "1/(2*x^2 - 3*x - 2)",
      "x/(x^2 + 1)",
      "x/(x^2 + 2*x + 5)",
      "x/(x^2 - 4)",
      "(2*x + 3)/(x^2 + 3*x + 7)",
      // exponentials and logarithms
      "e^x",
      "e^(3*x)",
      "e^(2 - x)",
      "exp(x)",
      "ln(x)",
      "ln(2*x + 1)",
      "x*e^x",
      "x^2*e^x",
      "x*e^(x^2)",
      "x*e^(-2*x)",
      "x*ln(x)",
      "x^2*ln(x)",
      "ln(x)/x",
      "ln(x)^2/x",
      // library functions, of linear arguments and in products
      "sin(x)",
      "cos(x)",
      "sin(3*x)",
      "cos(2*x + 1)",
      "tan(x)",
      "sec(x)^2",
      "sinh(x)",
      "cosh(2*x)",
      "tanh(x)",
      "atan(x)",
      "asin(x)",
      "sin(x)^2",
      "cos(x)^2",
      "x*sin(x)",
      "x*cos(x)",
      "x^2*sin(x)",
      "x*cos(x^2)",
      "x^2*sin(x^3)",
      "sin(x)*cos(x)",
      "e^x*sin(x)",
      "(x + 1)*cos(x)",
      "cos(x)*e^sin(x)",
      "3*x^2*cos(x^3 + 1)",
      "x*atan(x)",
      "1/sqrt(1 - x^2)",
      // special-function forms, checked through their derivatives
      "e^(-x^2)",
      "e^(-x^3)",
      "ln(x)^3",
      "x^2*e^(-x^3)",
      "x*e^(x^3)",
      "x^3*ln(x)^2",
      "abs(x)^2",
      "abs(2*x + 1)^3",
      "x/(x + 1)^3",
      "x^3*cos(x^2)",
      "1/cos(x)^2",
      "sec(x)*tan(x)",
      "acot(x)",
      "tan(x)^2",
      "cot(2*x)^2",
      "1/sin(x)^2",
      "x^2*e^(3*x)",
  };
  const double points[] = {0.31, 0.77, 1.3, 2.2, -0.45, -1.7};
  const double h = 1e-5;
  int integrated = 0;
  int correct = 0;
  int unchecked = 0;
  std::string wrong;
  std::string without_value;
  for (const std::string& integrand : corpus) {
    Expr f = result_of("inte(" + integrand + ", x)");
    ASSERT_TRUE(f) << integrand;
    if (holds_integral(f)) continue;
    ++integrated;
    Expr e = result_of(integrand);
    Expr derivative = reduce(ws, run_statement(ws, make_f("d", make_comma(f, make_var("x")))));
    int compared = 0;
    bool agrees = true;
    for (double at : points) {
      const double expected = value_at(e, at);
      double slope = value_at(derivative, at);
      double tolerance = 1e-8;
      if (!std::isfinite(slope)) {
        slope = (value_at(f, at + h) - value_at(f, at - h)) / (2.0 * h);
        tolerance = 1e-4;
      }
      if (!std::isfinite(expected) || !std::isfinite(slope)) continue;
      ++compared;
      if (std::abs(slope - expected) > tolerance * (1.0 + std::abs(expected))) agrees = false;
    }
    if (compared == 0) {
      // special functions (erf, gamma, ei, li) and functions without a numeric value
      ++unchecked;
      without_value += " " + integrand;
    } else if (agrees) {
      ++correct;
    } else {
      wrong += integrand + " -> " + written(f) + "\n";
    }
  }
  std::cout << "integrated " << integrated << " of " << corpus.size() << ", correct " << correct
            << ", without a numeric value " << unchecked << ":" << without_value << "\n";
  EXPECT_EQ(correct + unchecked, integrated) << wrong;
  EXPECT_GE(correct, 50);
}

}  // namespace
}  // namespace qv
