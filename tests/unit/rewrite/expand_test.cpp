#include <gtest/gtest.h>

#include <string>

#include "rewrite/expand_step.h"
#include "rewrite/factor_step.h"
#include "runtime/faults.h"
#include "support/faults.h"
#include "support/statement_text.h"
#include "writer/structure_notation.h"

namespace qv {
namespace {

// Trees are written as statements and read by the parser, which builds them exactly as written:
// "a*c + b*c" is plus(mult(a, c), mult(b, c)). Nothing is simplified.
class ExpandStepTest : public test::StatementTextTest {
 protected:
  struct Row {
    const char* input;
    const char* expected;
  };

  void check(Expr (*step)(const Expr&), const Row& row) {
    Expr result = step(parse(row.input));
    Expr expected = parse(row.expected);
    EXPECT_TRUE(expr_same(result, expected))
        << row.input << "\n  gives    " << structure_notation(result) << "\n  expected "
        << structure_notation(expected);
  }
};

TEST_F(ExpandStepTest, Products) {
  const Row rows[] = {
      {"(a + b)*c", "a*c + b*c"},
      {"c*(a + b)", "c*a + c*b"},
      {"(a - b)*c", "a*c - b*c"},
      {"c*(a - b)", "c*a - c*b"},
      // the left operand is distributed first, then each product again
      {"(a + b)*(c + d)", "(a*c + a*d) + (b*c + b*d)"},
      {"(a + b)*c*d", "(a*c + b*c)*d"},
      // expanded operands are not distributed against each other
      {"a*b*(c + d)", "a*b*c + a*b*d"},
      {"((a + b)*c)*((d + e)*f)", "(a*c + b*c)*(d*f + e*f)"},
      {"(x*(a + b))*y", "(x*a + x*b)*y"},
      {"a*b", "a*b"},
  };
  for (const Row& row : rows) check(expand_step, row);
}

TEST_F(ExpandStepTest, Powers) {
  const Row rows[] = {
      {"(a + b)^1", "a + b"},
      {"x^1", "x"},
      {"((a + b)*c)^1", "(a + b)*c"},  // the base is not entered
      // the square of the second term is left as it is
      {"(x + 1)^2", "x^2 + 2*x*1 + 1^2"},
      {"(a - b)^2", "a^2 - 2*a*b + b^2"},
      {"((a + b) + c)^2", "((a^2 + 2*a*b + b^2) + (2*a + 2*b)*c) + c^2"},
      {"(a + (b + c))^2", "a^2 + (2*a*b + 2*a*c) + (b + c)^2"},
      {"(a + b)^3", "((a^2*a + a^2*b) + (2*a*b*a + 2*a*b*b)) + (b^2*a + b^2*b)"},
      {"(a - b)^3", "((a^2*a - a^2*b) - (2*a*b*a - 2*a*b*b)) + (b^2*a - b^2*b)"},
      {"(a + b)^1.5", "(a + b)^1.5"},
      {"(a + b)^(-2)", "(a + b)^(-2)"},
      {"(a + b)^0", "(a + b)^0"},
      {"(a + b)^n", "(a + b)^n"},
      {"(a*b)^2", "(a*b)^2"},
  };
  for (const Row& row : rows) check(expand_step, row);
}

TEST_F(ExpandStepTest, WhatIsEnteredAndWhatIsNot) {
  const Row rows[] = {
      {"sin((a + b)*c)", "sin(a*c + b*c)"},
      {"g((a + b)*c, d)", "g((a + b)*c, d)"},  // a sequence of arguments is not entered
      {"(a + b)*c = d*(e - f)", "a*c + b*c = d*e - d*f"},
      {"x + (a + b)*c", "x + (a*c + b*c)"},
      {"x - (a + b)*c", "x - (a*c + b*c)"},
      {"-((a + b)*c)", "-((a + b)*c)"},
      {"[(a + b)*c]", "[(a + b)*c]"},
      {"(a + b)*c > 0", "(a + b)*c > 0"},
      {"x", "x"},
  };
  for (const Row& row : rows) check(expand_step, row);
  // Quotients are not written by the parser; built here.
  Expr quotient = make_divide(parse("(a + b)*c"), make_var("d"));
  EXPECT_TRUE(expr_same(expand_step(quotient), quotient));
}

TEST_F(ExpandStepTest, FactorShapes) {
  const Row rows[] = {
      {"a^2 + 2*a*b + b^2", "(a + b)^2"},
      {"a^2 - 2*a*b + b^2", "(a - b)^2"},
      {"(x + 1)^2 + 2*(x + 1)*y + y^2", "((x + 1) + y)^2"},
      // the same terms in another order, or another middle term, are left alone
      {"b^2 + 2*a*b + a^2", "b^2 + 2*a*b + a^2"},
      {"a^2 + 2*b*a + b^2", "a^2 + 2*b*a + b^2"},
      {"a^2 + 3*a*b + b^2", "a^2 + 3*a*b + b^2"},
      {"a^2 + 2*a*b + c^2", "a^2 + 2*a*b + c^2"},
      {"a^2 + 2*a*b - b^2", "a^2 + 2*a*b - b^2"},
      {"a*x + a*y", "a*(x + y)"},
      {"x*a + y*a", "a*(x + y)"},
      {"a*x - a*y", "a*(x - y)"},
      {"x*a - y*a", "a*(x - y)"},
      {"a*x + a*x", "a*(x + x)"},  // a common left factor is taken first
      {"a*x + b*y", "a*x + b*y"},
      {"a*x + y*a", "a*x + y*a"},
      {"a*x + a", "a*x + a"},
      {"sin(a*x + a*y)", "sin(a*(x + y))"},
      {"sin(cos(a*x + a*y))", "sin(cos(a*(x + y)))"},
      // only the top is examined
      {"(a*x + a*y)*z", "(a*x + a*y)*z"},
      {"c + (a*x + a*y)", "c + (a*x + a*y)"},
      {"-(a*x + a*y)", "-(a*x + a*y)"},
  };
  for (const Row& row : rows) check(factor_step, row);
}

TEST_F(ExpandStepTest, FactorUndoesExpandedSquares) {
  for (const char* square : {"(a + b)^2", "(a - b)^2", "(p*q + r)^2"}) {
    Expr original = parse(square);
    EXPECT_TRUE(expr_same(factor_step(expand_step(original)), original)) << square;
  }
}

TEST_F(ExpandStepTest, DeepInputEndsWithStackFault) {
  // A product nested far deeper than the stack allows.
  Expr e = make_var("x");
  for (int i = 0; i < 300'000; ++i) e = make_mult(e, make_var("y"));
  EXPECT_THROW(expand_step(e), RuntimeFault);
}

// (a + b)^n is written out as at least 3^(n/2) products: a power whose products cannot fit in
// the expression memory ends with the memory fault before building any, one that fits is
// expanded.
TEST_F(ExpandStepTest, PowerBeyondTheMemoryEndsAtOnce) {
  Expr huge = parse("sin((x + y)^100000)");
  Expr fits = parse("(x - y)^9");
  std::size_t before = node_bytes_in_use();
  set_node_byte_limit(before + (std::size_t{1} << 20));
  reset_node_bytes_peak();
  int huge_fault = test::fault_number([&] { expand_step(huge); });
  std::size_t built = node_bytes_peak() - before;
  int fits_fault = test::fault_number([&] { expand_step(fits); });
  set_node_byte_limit(0);
  EXPECT_EQ(huge_fault, 1002);
  EXPECT_LT(built, 100 * sizeof(Node));
  EXPECT_EQ(fits_fault, 0);
}

}  // namespace
}  // namespace qv
