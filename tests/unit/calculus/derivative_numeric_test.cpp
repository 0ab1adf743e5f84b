// Catches wrong derivative rules: the value of d(E, x) must match a central difference of E.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calculus/derivative.h"
#include "eval/evaluate.h"
#include "eval/run_statement.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "support/interpreter.h"

namespace qv {
namespace {

// Functions the numeric built-ins do not know, defined through those they do, so that the
// system itself can evaluate every function d.LI differentiates.
constexpr const char* kNumericDefinitions[] = {
    "cot(x_) := cos(x)/sin(x)",
    "sec(x_) := 1/cos(x)",
    "csc(x_) := 1/sin(x)",
    "acos(x_) := pi/2 - asin(x)",
    "acot(x_) := pi/2 - atan(x)",
    "asec(x_) := pi/2 - asin(1/x)",
    "acsc(x_) := asin(1/x)",
    "sinh(x_) := (e^x - e^(-x))/2",
    "cosh(x_) := (e^x + e^(-x))/2",
    "tanh(x_) := (e^x - e^(-x))/(e^x + e^(-x))",
    "coth(x_) := (e^x + e^(-x))/(e^x - e^(-x))",
    "sech(x_) := 2/(e^x + e^(-x))",
    "csch(x_) := 2/(e^x - e^(-x))",
    "asinh(x_) := ln(x + sqrt(x^2 + 1))",
    "acosh(x_) := ln(x + sqrt(x^2 - 1))",
    "atanh(x_) := ln((1 + x)/(1 - x))/2",
    "acoth(x_) := ln((x + 1)/(x - 1))/2",
    "asech(x_) := ln((1 + sqrt(1 - x^2))/x)",
    "acsch(x_) := ln(1/x + sqrt(1/x^2 + 1))",
};

constexpr const char* kFunctions[] = {
    "sin",   "cos",   "tan",   "cot",   "sec",   "csc",   "asin", "acos", "atan",
    "acot",  "asec",  "acsc",  "sinh",  "cosh",  "tanh",  "coth", "sech", "csch",
    "asinh", "acosh", "atanh", "acoth", "asech", "acsch", "ln",   "abs",  "sign",
};

constexpr const char* kInner[] = {"x", "3*x - 1", "x^2/4", "x^2/2 + x"};

constexpr double kPoints[] = {-1.3, -0.45, 0.35, 0.8, 1.7, 2.6};

// Every function composed with linear and polynomial inner functions, in products and quotients,
// and a few expressions that need no library rule but ln's.
std::vector<std::string> corpus() {
  std::vector<std::string> exprs;
  const std::size_t count = std::size(kFunctions);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string g = kFunctions[k];
    for (const char* inner : kInner) exprs.push_back(g + "(" + inner + ")");
    const std::string other = kFunctions[(k + 2) % count];
    exprs.push_back("x^2*" + g + "(x)");
    exprs.push_back(g + "(x)/(x^2 + 1)");
    exprs.push_back(g + "(x)^3");
    exprs.push_back(g + "(x)*" + other + "(2*x)");
    exprs.push_back(g + "(x)/" + other + "(x/2)");
  }
  for (const char* e : {"x^x", "2^x", "sqrt(x^2 + 1)", "e^(x^2 - x)", "1/(x^2 + 1)",
                        "x^3 - 2*x + 5", "(x + 1)^(1/3)", "x*e^(-x)/(1 + x^4)"}) {
    exprs.push_back(e);
  }
  return exprs;
}

class DerivativeNumericTest : public test::InterpreterTest {
 protected:
  // A second workspace, numeric on, computes the values.
  DerivativeNumericTest() {
    use_shipped_library();
    numeric.ws.store.set_system_value("numeric", make_var("on"));
    for (const char* definition : kNumericDefinitions) {
      EXPECT_TRUE(run_statement(numeric.ws, numeric.parse(definition))) << definition;
    }
  }

  // The real value of e at x = at, computed by the system with numeric on; none when it is not
  // a finite real number.
  std::optional<double> value_at(const Expr& e, double at) {
    Expr placed = substitute(numeric.ws, {make_var("x")}, {make_int(at)}, e);
    Expr value = evaluate(numeric.ws, placed);
    if (!value) return std::nullopt;
    value = reduce(numeric.ws, value);
    double v = NAN;
    if (value.is(ExprKind::int_)) v = value.value();
    if (value.is(ExprKind::fract)) v = value.num() / value.den();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  }

  static bool calls_d(const Expr& e) {
    DepthGuard guard;
    if (!e) return false;
    if (e.is(ExprKind::f) && e.name() == "d") return true;
    return (has_field(e.kind(), ExprField::left) && calls_d(e.left())) ||
           (has_field(e.kind(), ExprField::right) && calls_d(e.right()));
  }

  test::Interpreter numeric;
};

TEST_F(DerivativeNumericTest, DerivativesMatchCentralDifferences) {
  const double h = 1e-5;
  const Expr x = make_var("x");
  int checked = 0;
  const std::vector<std::string> exprs = corpus();
  for (const std::string& text : exprs) {
    Expr e = reduce(ws, evaluate(ws, parse(text)));
    Expr d = derivative_simplified(ws, e, x);
    ASSERT_TRUE(d) << text;
    EXPECT_FALSE(calls_d(d)) << text << ": " << written(d);
    int points = 0;
    for (double at : kPoints) {
      std::optional<double> slope = value_at(d, at);
      std::optional<double> above = value_at(e, at + h);
      std::optional<double> below = value_at(e, at - h);
      if (!slope || !above || !below) continue;
      const double difference = (*above - *below) / (2 * h);
      // Points next to a jump or a pole of E give a huge difference: skip them.
      if (std::abs(difference) > 1e4) continue;
      ++points;
      EXPECT_NEAR(*slope, difference, 1e-4 * std::max(1.0, std::abs(difference)))
          << "d(" << text << ", x) = " << written(d) << " at x = " << at;
    }
    EXPECT_GT(points, 0) << text << " was checked at no point";
    if (points > 0) ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(exprs.size()));
  RecordProperty("checked_expressions", checked);
}

}  // namespace
}  // namespace qv
