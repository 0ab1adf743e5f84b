/*
 * Checks structure_notation, which writes a tree as nested kind(field,...) text, and write_result,
 * which picks a notation from the workspace's output setting and ends the line. Screen captures
 * the workspace's screen in a string sink, so each case compares the exact text written. When a
 * notation cannot write some node, write_result returns false and leaves the text written so far
 * without a line end.
 */
#include "writer/result_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/faults.h"
#include "support/faults.h"
#include "writer/notation_writer.h"
#include "writer/structure_notation.h"
#include "writer_test_support.h"

namespace qv {
namespace {

using writer_test::n;
using writer_test::Screen;
using writer_test::v;

TEST(StructureNotation, WritesKindsAndFieldsInOrder) {
  struct Row {
    Expr tree;
    std::string expected;
  };
  // Numeric fields use the six-digit general format, so n(1234567) writes int(1.23457e+06). String
  // fields escape quotes, backslashes and newlines, and an empty poly writes [].
  std::vector<Row> rows = {
      {make_plus(v("x"), n(1)), "plus(var(\"x\"),int(1))"},
      {make_fract(1, 2), "fract(1,2)"},
      {make_fract(-22, 7), "fract(-22,7)"},
      {make_fract(1e16, 3), "fract(1e+16,3)"},
      {make_complex(0, 1), "complex(0,1)"},
      {make_complex(3, -2.5), "complex(3,-2.5)"},
      {n(0.5), "int(0.5)"},
      {n(1234567), "int(1.23457e+06)"},
      {make_integ(-5), "integ(-5)"},
      {make_f("sin", v("x")), "f(\"sin\",var(\"x\"))"},
      {make_assign(v("a"), make_blan(make_comma(n(1), n(2)))),
       "assign(var(\"a\"),blan(comma(int(1),int(2))))"},
      {make_opl(v("a"), "<=", v("b")), "opl(var(\"a\"),\"<=\",var(\"b\"))"},
      {make_pattern("x"), "pattern(\"x\")"},
      {make_string("\""), "string(\"\\\"\")"},
      {make_string("a\nb\\c"), "string(\"a\\nb\\\\c\")"},
      {make_divide(v("a"), v("b")), "divide(var(\"a\"),var(\"b\"))"},
      {make_poly(v("x"), {1, 0.5, -3}), "poly(var(\"x\"),[1,0.5,-3])"},
      {make_poly(v("x"), {}), "poly(var(\"x\"),[])"},
      {make_sign(make_index("m", make_comma(n(1), n(2)))),
       "sign(index(\"m\",comma(int(1),int(2))))"},
      {make_eq(make_minus(v("a"), v("b")), make_power(make_mult(v("c"), v("d")), n(-1))),
       "eq(minus(var(\"a\"),var(\"b\")),power(mult(var(\"c\"),var(\"d\")),int(-1)))"},
  };
  for (const Row& row : rows) EXPECT_EQ(structure_notation(row.tree), row.expected);
}

TEST(StructureNotation, DeepTreeEndsWithStackFault) {
  Expr deep = v("x");
  // Nesting 200000 blan nodes is deep enough that writing is expected to stop with a fault rather
  // than return text.
  for (int k = 0; k < 200000; ++k) deep = make_blan(deep);
  EXPECT_EQ(test::fault_number([&] { structure_notation(deep); }), 1010);
}

TEST(ResultWriter, SelectsTheNotationFromOutputAndEndsTheLine) {
  struct Row {
    const char* mode;
    std::string expected;
  };
  Expr tree = make_plus(v("pi"), make_mult(n(2), v("x")));
  // An unset output gives the same fortran-style text as on. prolog gives the structure notation.
  std::vector<Row> rows = {
      {"math", "\xE3 + 2 x\n"},
      {"fortran", "pi + 2*x\n"},
      {"prolog", "plus(var(\"pi\"),mult(int(2),var(\"x\")))\n"},
      {"on", "pi + 2*x\n"},
      {nullptr, "pi + 2*x\n"},
  };
  for (const Row& row : rows) {
    Screen screen(row.mode);
    EXPECT_TRUE(write_result(screen.ws, tree));
    EXPECT_EQ(screen.sink.text(), row.expected);
  }
}

TEST(ResultWriter, OffWritesNothingAtAll) {
  Screen screen("off");
  EXPECT_TRUE(write_result(screen.ws, make_plus(v("x"), make_divide(v("a"), v("b")))));
  EXPECT_EQ(screen.sink.text(), "");
}

TEST(ResultWriter, FailingNotationLeavesTheLineOpen) {
  // divide is the node these three notations fail on, after plus has already written its left side
  // and operator. prolog's structure notation still writes the whole tree.
  Expr tree = make_plus(v("x"), make_divide(v("a"), v("b")));
  for (const char* mode : {"math", "fortran", "plain"}) {
    Screen screen(mode);
    EXPECT_FALSE(write_result(screen.ws, tree));
    EXPECT_EQ(screen.sink.text(), "x + ");
  }
  Screen prolog("prolog");
  EXPECT_TRUE(write_result(prolog.ws, tree));
  EXPECT_EQ(prolog.sink.text(), "plus(var(\"x\"),divide(var(\"a\"),var(\"b\")))\n");
}

}  // namespace
}  // namespace qv
