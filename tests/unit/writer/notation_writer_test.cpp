/*
 * Checks write_expr, which writes an expression tree as text in the notation chosen by the output
 * mode, against exact expected strings. Each Row builds a tree with the make_ helpers. A Screen
 * made with the row's mode supplies the writer state and a sink that collects the text.
 * expect_rows compares the whole result. The cases cover how each node kind is spelled per mode,
 * where parentheses go, how products with negative powers become quotients, line breaks at a
 * mode-dependent column, and nodes the writer refuses.
 */
#include "writer/notation_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/faults.h"
#include "support/faults.h"
#include "writer_test_support.h"

namespace qv {
namespace {

using writer_test::n;
using writer_test::Screen;
using writer_test::v;

struct Row {
  Expr tree;
  const char* mode;  // the value of `output`; null leaves it unset
  std::string expected;
};

// Every row gets a fresh Screen, so no text or line position from an earlier row carries over.
void expect_rows(const std::vector<Row>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    SCOPED_TRACE("row " + std::to_string(k) + " mode " + (row.mode ? row.mode : "(unset)") +
                 " expecting \"" + row.expected + "\"");
    Screen screen(row.mode);
    EXPECT_TRUE(write_expr(screen.ws, row.tree));
    EXPECT_EQ(screen.sink.text(), row.expected);
  }
}

TEST(NotationWriter, AtomsAndNumbers) {
  // A null argument writes as nothing, giving "g()". Floating values keep six significant digits,
  // so 1234567 becomes 1.23457e+06 and -0 prints as 0. A fraction's integral numerator
  // 1234567890123 prints in full, yet 1e16 takes exponent form.
  expect_rows({
      {v("pi"), "math", "\xE3"},
      {v("pi"), "fortran", "pi"},
      {v("pi"), nullptr, "pi"},
      {v("null"), "math", ""},
      {make_f("g", v("null")), "math", "g()"},
      {v("text"), "math", "text"},
      {v("x"), "plain", "x"},
      {make_pattern("x"), "math", "x_"},
      {make_string("say \"hi\"\\"), "math", "say \"hi\"\\"},
      {make_integ(-3), "math", "-3"},
      {make_integ(2), "fortran", "2"},
      {n(3), "math", "3"},
      {n(-2.5), "math", "-2.5"},
      {n(1234567), "math", "1.23457e+06"},
      {n(0.00001), "fortran", "1e-05"},
      {n(-0.0), "math", "0"},
      {make_fract(1, 3), "math", "1/3"},
      {make_fract(-22, 7), "math", "-22/7"},
      {make_fract(1.5, 2), "math", "1.5/2"},
      {make_fract(1e16, 3), "math", "1e+16/3"},
      {make_fract(1234567890123, 7), "math", "1234567890123/7"},
      {make_fract(-0.0, 5), "math", "0/5"},
  });
}

TEST(NotationWriter, ComplexNumbersAreWrittenAsTheSumTheyStandFor) {
  // A zero real part is left out and a unit coefficient becomes a bare i. Math mode joins the
  // coefficient to i with a space, plain and fortran with *.
  expect_rows({
      {make_complex(0, 1), "math", "i"},
      {make_complex(0, -1), "math", "-i"},
      {make_complex(0, 2), "math", "2 i"},
      {make_complex(0, 2), "plain", "2*i"},
      {make_complex(0, -2.5), "math", "-2.5 i"},
      {make_complex(3, 1), "math", "3 + i"},
      {make_complex(3, -1), "math", "3 - i"},
      {make_complex(3, 2), "math", "3 + 2 i"},
      {make_complex(3, -2), "math", "3 - 2 i"},
      {make_complex(3, -2), "fortran", "3 - 2*i"},
      {make_complex(2, 0), "math", "2 - 0 i"},
      {make_complex(-1.5, 0.5), "math", "-1.5 + 0.5 i"},
  });
}

TEST(NotationWriter, SumsAndDifferences) {
  Expr x = v("x"), y = v("y"), z = v("z"), a = v("a"), b = v("b"), c = v("c");
  // Math mode joins factors with a space, while other modes and an unset mode use *. A sum or
  // difference on the right of + or - is parenthesised to keep left-to-right grouping. A negative
  // number, a sign or a complex with no real part goes in bare, and a relation inside a sum is
  // parenthesised.
  expect_rows({
      {make_plus(x, make_mult(y, z)), "math", "x + y z"},
      {make_plus(x, make_mult(y, z)), "fortran", "x + y*z"},
      {make_plus(x, make_mult(y, z)), nullptr, "x + y*z"},
      {make_minus(a, make_plus(b, c)), "math", "a - (b + c)"},
      {make_minus(a, make_minus(b, c)), "math", "a - (b - c)"},
      {make_minus(make_plus(a, b), c), "math", "a + b - c"},
      {make_plus(a, make_plus(b, c)), "math", "a + b + c"},
      {make_minus(x, n(-2)), "math", "x - -2"},
      {make_plus(x, make_sign(y)), "math", "x + -y"},
      {make_minus(x, make_complex(1, 2)), "math", "x - (1 + 2 i)"},
      {make_minus(x, make_complex(0, 2)), "math", "x - 2 i"},
      {make_plus(make_opl(a, "<", b), make_opl(b, "or", c)), "math", "(a < b) + (b or c)"},
  });
}

TEST(NotationWriter, Products) {
  Expr x = v("x"), y = v("y"), a = v("a"), b = v("b");
  // Factors that are sums, complexes with a real part or logical operations are parenthesised; a
  // pure imaginary, a negative number and a sign are not.
  expect_rows({
      {make_mult(make_plus(x, n(1)), make_minus(x, n(1))), "math", "(x + 1) (x - 1)"},
      {make_mult(make_plus(x, n(1)), make_minus(x, n(1))), "plain", "(x + 1)*(x - 1)"},
      {make_mult(make_complex(1, 2), x), "math", "(1 + 2 i) x"},
      {make_mult(make_complex(0, 2), x), "math", "2 i x"},
      {make_mult(make_sign(x), make_fract(1, 2)), "math", "-x 1/2"},
      {make_mult(n(-2), x), "math", "-2 x"},
      {make_mult(x, make_opl(a, "and", b)), "fortran", "x*(a and b)"},
      {make_mult(x, make_power(y, n(2))), "math", "x y^2"},
  });
}

TEST(NotationWriter, QuotientsFromNegativePowers) {
  Expr x = v("x"), y = v("y"), a = v("a"), b = v("b"), c = v("c");
  // A product holding a factor raised to a negative power is written as the other factor over that
  // factor's base. With exponent -1 the base is parenthesised when it is a product, negative
  // number, fraction, sign or complex, but not when it is a power. Exponent -n gives base^n, -0.5
  // gives the root form, and -n/d gives ^(n/d).
  expect_rows({
      // a * b^-1, either order, through the denominator context
      {make_mult(a, make_power(make_mult(b, c), n(-1))), "math", "a/(b c)"},
      {make_mult(a, make_power(x, n(-1))), "fortran", "a/x"},
      {make_mult(make_power(b, n(-1)), a), "math", "a/b"},
      {make_mult(make_plus(a, b), make_power(c, n(-1))), "math", "(a + b)/c"},
      {make_mult(a, make_power(n(-2), n(-1))), "math", "a/(-2)"},
      {make_mult(a, make_power(make_fract(1, 2), n(-1))), "math", "a/(1/2)"},
      {make_mult(a, make_power(make_sign(b), n(-1))), "math", "a/(-b)"},
      {make_mult(a, make_power(make_complex(0, 1), n(-1))), "math", "a/(i)"},
      {make_mult(a, make_power(make_power(b, c), n(-1))), "math", "a/b^c"},
      // a * b^-n, either order, through a positive power
      {make_mult(n(2), make_power(x, n(-2))), "math", "2/x^2"},
      {make_mult(n(2), make_power(x, n(-2))), "fortran", "2/x**2"},
      {make_mult(make_power(x, n(-3)), y), "math", "y/x^3"},
      {make_mult(a, make_power(x, n(-0.5))), "math", "a/\xFBx"},
      {make_mult(a, make_power(make_plus(x, n(1)), n(-2))), "math", "a/(x + 1)^2"},
      // a * b^(-n/d), either order
      {make_mult(a, make_power(x, make_fract(-1, 2))), "math", "a/x^(1/2)"},
      {make_mult(make_power(x, make_fract(-2, 3)), a), "math", "a/x^(2/3)"},
      // exponent -1 wins over a larger negative exponent on the other side
      {make_mult(make_power(a, n(-2)), make_power(b, n(-1))), "math", "1/a^2/b"},
      // an int exponent wins over a fraction exponent on the other side
      {make_mult(make_power(a, make_fract(-1, 2)), make_power(b, n(-2))), "math", "1/a^(1/2)/b^2"},
  });
}

TEST(NotationWriter, Powers) {
  Expr x = v("x"), a = v("a"), b = v("b"), c = v("c");
  // Exponent 0.5 gives the root form: math mode puts a prefix character before the base and
  // parenthesises a sum or power base, while other modes write sqrt(...). Powers, negative
  // numbers, products and complexes as a base, and sums or signs as an exponent, are
  // parenthesised.
  expect_rows({
      {make_power(x, n(0.5)), "math", "\xFBx"},
      {make_power(x, n(0.5)), "plain", "sqrt(x)"},
      {make_power(make_plus(x, n(1)), n(0.5)), "math", "\xFB(x + 1)"},
      {make_power(make_plus(x, n(1)), n(0.5)), "fortran", "sqrt(x + 1)"},
      {make_power(make_power(x, n(2)), n(0.5)), "math", "\xFB(x^2)"},
      {make_power(x, n(-1)), "math", "1/x"},
      {make_power(make_mult(a, b), n(-1)), "math", "1/(a b)"},
      {make_power(n(-3), n(-1)), "math", "1/(-3)"},
      {make_power(x, n(-2)), "math", "1/x^2"},
      {make_power(x, make_fract(1, 2)), "math", "x^(1/2)"},
      {make_power(x, make_fract(-1, 2)), "math", "1/x^(1/2)"},
      {make_power(make_power(a, b), c), "math", "(a^b)^c"},
      {make_power(n(-2), n(2)), "math", "(-2)^2"},
      {make_power(a, b), "fortran", "a**b"},
      {make_power(x, make_plus(b, n(1))), "math", "x^(b + 1)"},
      {make_power(make_mult(n(2), x), n(3)), "math", "(2 x)^3"},
      {make_power(make_complex(0, 1), x), "math", "(i)^x"},
      {make_power(x, make_sign(a)), "math", "x^(-a)"},
  });
}

TEST(NotationWriter, UnaryMinus) {
  Expr x = v("x");
  // A sign writes - straight before its operand and parenthesises a sum. A negative number or a
  // product keeps its own form, giving --2 and -2 x.
  expect_rows({
      {make_sign(make_plus(x, n(1))), "math", "-(x + 1)"},
      {make_sign(x), "math", "-x"},
      {make_sign(make_mult(n(2), x)), "math", "-2 x"},
      {make_sign(n(-2)), "math", "--2"},
      {make_sign(make_power(x, n(2))), "math", "-x^2"},
      // -2^x would read back as (-2)^x
      {make_sign(make_power(n(2), x)), "math", "-(2^x)"},
      {make_sign(make_power(n(2), x)), "fortran", "-(2**x)"},
      {make_sign(make_power(n(2.5), n(3))), nullptr, "-(2.5^3)"},
      // these read back with their value, so they keep their plain form
      {make_sign(make_power(n(-2), x)), "math", "-(-2)^x"},
      {make_sign(make_power(make_fract(1, 2), x)), "math", "-(1/2)^x"},
      {make_sign(make_power(n(2), n(0.5))), "math", std::string("-\xFB") + "2"},
      {make_sign(make_power(n(2), n(0.5))), "plain", "-sqrt(2)"},
      {make_sign(make_power(n(2), n(-3))), "math", "-1/2^3"},
  });
}

TEST(NotationWriter, StatementsAndRelations) {
  Expr x = v("x"), a = v("a"), b = v("b");
  // Relation and assignment operands are written without parentheses, even a logical and on the
  // right of ==.
  expect_rows({
      {make_assign(a, make_plus(b, n(1))), "math", "a := b + 1"},
      {make_opl(a, "<=", b), "math", "a <= b"},
      {make_opl(make_plus(a, n(1)), "==", make_opl(a, "and", b)), "math", "a + 1 == a and b"},
      {make_eq(v("y"), make_mult(n(2), x)), "math", "y = 2 x"},
  });
}

TEST(NotationWriter, FunctionsListsAndSequences) {
  Expr x = v("x"), a = v("a"), b = v("b"), c = v("c");
  Expr x_squared = make_power(x, n(2));
  // fac becomes a postfix ! and parenthesises a sum or power operand. d of y(x) against x becomes
  // y'(x) in every mode, and keeps the call form for any other variable. In math mode,
  // two-argument inte becomes a prefix character, the integrand and d with the variable, with
  // compound parts parenthesised; any other argument count is written as a parenthesised list. abs
  // becomes |...|. Nested commas flatten into one list, newline writes a line end, and strings are
  // written without quotes.
  expect_rows({
      {make_f("fac", n(3)), "math", "3!"},
      {make_f("fac", make_plus(v("n"), n(1))), "math", "(n + 1)!"},
      {make_f("fac", make_power(v("n"), n(2))), "math", "(n^2)!"},
      {make_f("d", make_comma(make_f("y", x), x)), "math", "y'(x)"},
      {make_f("d", make_comma(make_f("y", x), x)), "plain", "y'(x)"},
      {make_f("d", make_comma(make_f("y", x), v("t"))), "math", "d(y(x), t)"},
      {make_f("inte", make_comma(x_squared, x)), "math", "\xF4 x^2 dx"},
      {make_f("inte", make_comma(x_squared, x)), "plain", "inte(x^2, x)"},
      {make_f("inte", make_comma(make_plus(x, n(1)), x)), "math", "\xF4 (x + 1) dx"},
      {make_f("inte", make_comma(x, make_mult(a, b))), "math", "\xF4 x d(a b)"},
      {make_f("inte", make_comma(make_comma(make_comma(x, x), n(0)), n(1))), "math",
       "\xF4 (x, x, 0, 1)"},
      {make_f("inte", x), "math", "\xF4 (x)"},
      {make_f("abs", x), "math", "|x|"},
      {make_f("abs", make_plus(x, n(1))), "math", "|x + 1|"},
      {make_f("abs", x), "fortran", "abs(x)"},
      {make_f("sin", x), "math", "sin(x)"},
      {make_f("g", make_comma(make_comma(a, b), c)), "math", "g(a, b, c)"},
      {make_index("a", n(2)), "math", "a[2]"},
      {make_index("m", make_comma(a, b)), "math", "m[a, b]"},
      {make_blan(make_comma(make_comma(n(1), n(2)), n(3))), "math", "[1, 2, 3]"},
      {make_comma(a, b), "fortran", "a, b"},
      {make_comma(make_string("hello"), v("newline")), "math", "hello\n"},
      {make_comma(make_comma(a, v("newline")), b), "math", "a\n, b"},
  });
}

TEST(NotationWriter, DivideAndPolyFailAfterTheTextBeforeThem) {
  Expr x = v("x"), a = v("a"), b = v("b");
  // Divide and poly nodes make write_expr return false. Text written before reaching them stays in
  // the sink, and nothing after them is written, so a divide on the left of a sum leaves the sink
  // empty.
  Expr poly = make_poly(x, {1, 2});
  struct Failing {
    Expr tree;
    std::string written;
  };
  std::vector<Failing> rows = {
      {make_divide(a, b), ""},
      {poly, ""},
      {make_plus(x, make_divide(a, b)), "x + "},
      {make_mult(n(2), poly), "2 "},
      {make_f("g", make_comma(a, poly)), "g(a, "},
      {make_plus(make_divide(a, b), x), ""},
  };
  for (const Failing& row : rows) {
    SCOPED_TRACE(row.written);
    Screen screen("math");
    EXPECT_FALSE(write_expr(screen.ws, row.tree));
    EXPECT_EQ(screen.sink.text(), row.written);
  }
}

// Names of nine characters, so that every term with its " + " or " - " takes 12 columns.
Expr long_sum(int terms, std::vector<std::string>& names) {
  // Terms are chained left to right, using + when k is even and - when k is odd, past the first
  // term.
  Expr sum;
  for (int k = 1; k <= terms; ++k) {
    // k below 10 gets a leading 0, so every name has nine characters, for example abcdefg01.
    std::string name = "abcdefg" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    names.push_back(name);
    if (!sum) {
      sum = make_var(name);
    } else if (k % 2 == 0) {
      sum = make_plus(sum, make_var(name));
    } else {
      sum = make_minus(sum, make_var(name));
    }
  }
  return sum;
}

// The sum written with a line end (or `mark`) after the separators numbered in `breaks`.
std::string broken_sum(const std::vector<std::string>& names, const std::vector<int>& breaks,
                       const std::string& mark) {
  std::string text = names[0];
  for (std::size_t k = 1; k < names.size(); ++k) {
    // Separator k is " + " when k is odd because term k + 1 of long_sum is then even; a mark goes
    // right after each separator named in breaks.
    text += k % 2 == 1 ? " + " : " - ";
    for (int at : breaks) {
      if (at == static_cast<int>(k)) text += mark;
    }
    text += names[k];
  }
  return text;
}

TEST(NotationWriter, MathModeBreaksTheLineAfterColumn60) {
  std::vector<std::string> names;
  Expr sum = long_sum(10, names);
  // The fifth separator ends at column 60 exactly, the sixth at 72.
  Screen screen("math");
  ASSERT_TRUE(write_expr(screen.ws, sum));
  // Separator k ends at column 9 + (k - 1) * 12 + 3 = 12k. The break follows the first separator
  // that ends past 60, and the four terms after it fit on the new line.
  EXPECT_EQ(screen.sink.text(), broken_sum(names, {6}, "\n"));
}

TEST(NotationWriter, FortranContinuationAfterColumn65StartsAtColumn6) {
  std::vector<std::string> names;
  Expr sum = long_sum(14, names);
  Screen screen("fortran");
  ASSERT_TRUE(write_expr(screen.ws, sum));
  // Breaks at column 72, then 6 + 5 * 12 = 66.
  EXPECT_EQ(screen.sink.text(), broken_sum(names, {6, 11}, "\n     +"));
}

TEST(NotationWriter, PlainModeNeverBreaksLines) {
  std::vector<std::string> names;
  Expr sum = long_sum(14, names);
  // The prolog mode writes all 14 terms, 9 + 13 * 12 = 165 columns, on one line.
  Screen screen("prolog");
  ASSERT_TRUE(write_expr(screen.ws, sum));
  EXPECT_EQ(screen.sink.text(), broken_sum(names, {}, ""));
}

TEST(NotationWriter, LineBreakCountsTheLabelOnTheLine) {
  std::vector<std::string> names;
  Expr sum = long_sum(8, names);
  Screen screen("math");
  // Text already on the line counts. With 5 columns used, separator k ends at 5 + 12k, so
  // separator 4 ends at 53 and separator 5, at 65, is the one that breaks.
  screen.ws.write("OUT: ");
  ASSERT_TRUE(write_expr(screen.ws, sum));
  EXPECT_EQ(screen.sink.text(), "OUT: " + broken_sum(names, {5}, "\n"));
}

TEST(NotationWriter, LineBreakReadsTheColumnOfTheCurrentOutput) {
  std::vector<std::string> names;
  Expr sum = long_sum(4, names);
  Screen screen("math");
  StringSink file;
  file.write(std::string(50, '.'));
  // The writer follows the current output, here a file whose line already holds 50 characters.
  // Separator 1 ends at 62, so the break comes right after it and the screen sink gets nothing.
  screen.ws.set_output(file);
  ASSERT_TRUE(write_expr(screen.ws, sum));
  EXPECT_EQ(file.text(), std::string(50, '.') + broken_sum(names, {1}, "\n"));
  EXPECT_EQ(screen.sink.text(), "");
}

TEST(NotationWriter, ProductsAndSequencesBreakToo) {
  Screen screen("math");
  Expr wide = make_var(std::string(58, 'a'));
  // 58 a's, a space and b reach column 60, and the space after b ends at 61, past the limit, so c
  // starts a new line.
  ASSERT_TRUE(write_expr(screen.ws, make_mult(make_mult(wide, v("b")), v("c"))));
  EXPECT_EQ(screen.sink.text(), std::string(58, 'a') + " b \nc");
  Screen fortran("fortran");
  Expr wider = make_var(std::string(63, 'a'));
  // In fortran, 63 a's and ", " end at 65, which is not past the limit; "b, " ends at 68, so c
  // goes on a continuation line.
  ASSERT_TRUE(write_expr(fortran.ws, make_comma(make_comma(wider, v("b")), v("c"))));
  EXPECT_EQ(fortran.sink.text(), std::string(63, 'a') + ", b, \n     +c");
}

TEST(NotationWriter, DeepTreeEndsWithStackFault) {
  // each product's first factor is written before its second: the stack grows with the depth
  Expr deep = v("x");
  for (int k = 0; k < 200000; ++k) deep = make_mult(deep, v("y"));
  Screen screen("math");
  // 200000 nested products drive the writer that many levels deep, and the write has to end with
  // fault number 1010.
  EXPECT_EQ(test::fault_number([&] { write_expr(screen.ws, deep); }), 1010);
}

}  // namespace
}  // namespace qv
