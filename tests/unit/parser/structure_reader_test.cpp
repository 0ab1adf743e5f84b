/*
 * Tests `read_structure`, which parses the explicit notation kind(fields) into an `Expr` and
 * throws `StructureError` with a worded message on bad text. Each valid case is also written back
 * by `structure_notation` and read again, so reader and writer must agree on every node kind.
 * Invalid cases check the exact message text. The last tests cover `quote_for_message`, which
 * shortens and escapes text quoted in messages, and `describe_forms`, which puts a field list into
 * words.
 */
#include "parser/structure_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "writer/notation_writer.h"
#include "writer/structure_notation.h"

namespace qv {
namespace {

// Text to read and the tree it must equal.
struct ValidCase {
  const char* text;
  Expr expected;
};

TEST(StructureReader, ReadsEveryNodeKind) {
  Expr x = make_var("x");
  // The valid rows show the reader's rules: integ keeps to the 16-bit range and allows a leading
  // +, int takes forms like .5, 5. and exponents, and blanks or tabs between tokens are ignored,
  // as in the last row.
  const ValidCase cases[] = {
      {R"(var("x"))", x},
      {R"(pattern(""))", make_pattern("")},
      {R"(string("say \"hi\"\\\n\t"))", make_string("say \"hi\"\\\n\t")},
      {"integ(3)", make_integ(3)},
      {"integ(-32768)", make_integ(-32768)},
      {"integ(+32767)", make_integ(32767)},
      {"int(1)", make_int(1)},
      {"int(-2.5)", make_int(-2.5)},
      {"int(1.23457e+06)", make_int(1234570)},
      {"int(.5)", make_int(0.5)},
      {"int(5.)", make_int(5)},
      {"int(2E-3)", make_int(0.002)},
      {"fract(1,2)", make_fract(1, 2)},
      {"complex(0,1)", make_complex(0, 1)},
      {R"(poly(var("x"),[1,-2,3.5]))", make_poly(x, {1, -2, 3.5})},
      {R"(poly(var("x"),[]))", make_poly(x, {})},
      {R"(plus(var("a"),int(1)))", make_plus(make_var("a"), make_int(1))},
      {R"(minus(var("x"),int(1)))", make_minus(x, make_int(1))},
      {R"(mult(int(2),var("x")))", make_mult(make_int(2), x)},
      {R"(divide(var("a"),var("b")))", make_divide(make_var("a"), make_var("b"))},
      {R"(power(var("x"),int(0.5)))", make_power(x, make_int(0.5))},
      {R"(sign(var("x")))", make_sign(x)},
      {R"(opl(var("x"),">",int(0)))", make_opl(x, ">", make_int(0))},
      {R"(opl(var("a"),"and",var("b")))", make_opl(make_var("a"), "and", make_var("b"))},
      {"blan(comma(int(1),int(2)))", make_blan(make_comma(make_int(1), make_int(2)))},
      {R"(f("isreal",var("x")))", make_f("isreal", x)},
      {R"(index("a",int(1)))", make_index("a", make_int(1))},
      {R"(assign(var("a"),int(1)))", make_assign(make_var("a"), make_int(1))},
      {R"(eq(var("a"),var("b")))", make_eq(make_var("a"), make_var("b"))},
      {" \tplus ( var ( \"x\" ) ,\tint ( 1 ) ) ", make_plus(x, make_int(1))},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    Expr e;
    ASSERT_NO_THROW(e = read_structure(c.text));
    // `expr_same` compares the whole trees, so any kind, field or child that differs fails the
    // row.
    EXPECT_TRUE(expr_same(e, c.expected));
    // What the result writer prints reads back as the same tree.
    std::string written = structure_notation(c.expected);
    // The written form is attached to the failure, so a writer/reader mismatch shows the text that
    // did not read back.
    ASSERT_NO_THROW(e = read_structure(written)) << written;
    EXPECT_TRUE(expr_same(e, c.expected)) << written;
  }
}

TEST(StructureReader, NegativeZeroReadsAsZero) {
  // A negative zero is read as plain zero, so its sign bit is clear.
  Expr e = read_structure("int(-0.0)");
  EXPECT_FALSE(std::signbit(e.value()));
}

struct InvalidCase {
  const char* text;
  const char* message;
};

TEST(StructureReader, RejectsMalformedText) {
  // Messages quote the token that was found, or say "the end of the line". Malformed numbers are
  // quoted whole, hex and inf are refused by int, and out-of-range integ values give the allowed
  // range.
  const InvalidCase cases[] = {
      {"", "expected a node kind, found the end of the line"},
      {"(1)", "expected a node kind, found \"(\""},
      {"foo(1)", "unknown node kind \"foo\""},
      {"Var(\"x\")", "unknown node kind \"Var\""},
      {"var", "expected \"(\" after var, found the end of the line"},
      {"var(x)", "var expects a string"},
      {"int(1", "missing \")\" to close int"},
      {"int(\"1\")", "int expects a real number"},
      {"int(inf)", "int expects a real number"},
      {"int(1e)", "malformed number \"1e\""},
      {"int(12abc)", "malformed number \"12abc\""},
      {"int(0x1F)", "malformed number \"0x1F\""},
      {"int(1.2.3)", "malformed number \"1.2.3\""},
      {"int(1e999)", "the number \"1e999\" is out of range"},
      {"integ(1.5)", "integ expects an integer"},
      {"integ(40000)", "\"40000\" is outside the 16-bit integer range (-32768 to 32767)"},
      {"integ(-99999999999999999999999)",
       "\"-99999999999999999999999\" is outside the 16-bit integer range (-32768 to 32767)"},
      {"fract(1)", "fract expects two real numbers"},
      {"plus(var(\"x\"))", "plus expects two expressions"},
      {"plus(var(\"x\"),int(1),int(2))", "plus expects two expressions"},
      {"sign(\"x\")", "sign expects an expression"},
      {"opl(var(\"x\"),int(0))", "opl expects an expression, a string and an expression"},
      {"opl(var(\"x\"),\"=>\",int(0))",
       "unknown opl operator \"=>\" (one of ==, <>, <, >, <=, >=, and, or)"},
      {"f(var(\"g\"),var(\"x\"))", "f expects a string and an expression"},
      {"poly(var(\"x\"),[1,a])", "poly expects an expression and a list of real numbers"},
      {"poly(var(\"x\"),1)", "poly expects an expression and a list of real numbers"},
      {"poly(var(\"x\"),[1,2", "missing \"]\" to close the list of poly"},
      {"var(\"x\") int(1)", "unexpected text after the expression: \"int\""},
      {"string(\"abc", "unterminated string"},
      {"string(\"abc\\", "unterminated string"},
      {"string(\"a\\qb\")", "unknown escape \"\\q\" in a string (use \\\" \\\\ \\n or \\t)"},
      {"string(\"a\\\x01\")",
       "unknown escape \"\\\" + byte 0x01 in a string (use \\\" \\\\ \\n or \\t)"},
  };
  // Each case must throw; reaching `ADD_FAILURE` means the text was accepted.
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      read_structure(c.text);
      ADD_FAILURE() << "no error";
    } catch (const StructureError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(StructureReader, NulInsideAStringIsAnError) {
  // The NUL is appended byte by byte, because a C string literal would end at it.
  std::string text = "string(\"a";
  text += '\0';
  text += "b\")";
  EXPECT_THROW(read_structure(text), StructureError);
}

TEST(StructureReader, MessagesShortenLongAndUnprintableText) {
  // A 100-character name is cut to its first 40 characters followed by "...".
  std::string name(100, 'q');
  try {
    read_structure(name + "(1)");
    ADD_FAILURE() << "no error";
  } catch (const StructureError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown node kind \"" + std::string(40, 'q') + "...\"");
  }
  // The control byte is shown as \x01, and the quote and backslash are escaped inside the added
  // quotes.
  EXPECT_EQ(quote_for_message("a\x01\"\\"), "\"a\\x01\\\"\\\\\"");
}

TEST(StructureReader, DescribesFormsInWords) {
  using F = FieldForm;
  // Runs of the same form are counted ("two integers"), and the groups are joined with commas and
  // "and" before the last.
  const F menu[] = {F::integer, F::integer, F::symbol, F::integer, F::integer};
  EXPECT_EQ(describe_forms(menu), "two integers, a symbol and two integers");
  const F three[] = {F::integer, F::integer, F::integer};
  EXPECT_EQ(describe_forms(three), "three integers");
  const F constant[] = {F::string, F::real};
  EXPECT_EQ(describe_forms(constant), "a string and a real number");
}

}  // namespace
}  // namespace qv
