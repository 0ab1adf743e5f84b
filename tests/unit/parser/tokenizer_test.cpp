/*
 * Tests the lexical layer under `read_statement`. `tokenize` splits statement text into token
 * strings, and `number_value` converts a decimal literal token to a double. `apply_lowercase`
 * folds letters, including code-page ones. `read_statement_text` joins input lines ending in a
 * comma into one statement text. Tables pair each input with its exact tokens or value, and two
 * byte sweeps check that any input can be tokenized.
 */
#include "parser/tokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "parser/number_literal.h"
#include "parser/read_statement.h"

namespace qv {
namespace {

using Tokens = std::vector<std::string>;
// String literals come out as three tokens: a quote, the contents, and a closing quote when there
// is one.
const std::string Q = "\"";

TEST(Tokenize, TableOfTexts) {
  struct Row {
    std::string text;
    Tokens tokens;
  };
  // Among the rows: an exponent with + is kept only after a fraction part ("1.5e+3" but not
  // "1e+5"), hex stops at 32 bits, and hex digits include e. A leading underscore is split off but
  // a trailing one stays. A comment or a NUL ends the text.
  const Row rows[] = {
      // numbers
      {"1.5e-3", {"1.5e-3"}},
      {"1e5", {"1e5"}},
      {"1e-5", {"1e-5"}},
      {"1e+5", {"1", "e", "+", "5"}},
      {"1.5e+3", {"1.5e+3"}},
      {"1.", {"1", "."}},
      {"12.5.3", {"12.5", ".", "3"}},
      {"1e", {"1", "e"}},
      {"1.5e", {"1.5", "e"}},
      {"1.5e-", {"1.5", "e", "-"}},
      {"0x1F", {"0x1F"}},
      {"0X1f+1", {"0X1f", "+", "1"}},
      {"0xg", {"0", "xg"}},
      {"0o17", {"0o17"}},
      {"0o8", {"0", "o8"}},
      {"0xFFFFFFFF", {"0xFFFFFFFF"}},
      {"0x100000000", {"0", "x100000000"}},  // beyond 32 bits the hex form is not an integer
      {"4294967296.5", {"4294967296.5"}},
      {"99999999999", {"99999999999"}},
      {"0x1e5", {"0x1e5"}},
      {"0x1.5", {"0", "x1", ".", "5"}},
      {"2x", {"2", "x"}},
      // names and one-character tokens
      {"abc_1", {"abc_1"}},
      {"_x", {"_", "x"}},
      {"x_", {"x_"}},
      {"x:=y**2<=3", {"x", ":", "=", "y", "*", "*", "2", "<", "=", "3"}},
      {"\x8E\x84"
       "b(\x90)",
       {"\x8E\x84"
        "b",
        "(", "\x90", ")"}},
      {"a\xB0"
       "b",
       {"a", "\xB0", "b"}},
      {" \t\x0B\x0C\r\x1A"
       "a",
       {"a"}},
      // string literals
      {"x:=\"a b\"", {"x", ":", "=", Q, "a b", Q}},
      {"x := \"a b\"", {"x", ":", "=", Q, "a", "b", Q}},
      {"\"\"", {Q, "", Q}},
      {"\"a # b\" c", {Q, "a # b", Q, "c"}},
      {"x := \"a # b\"", {"x", ":", "=", Q, "a"}},
      {"\"open", {Q, "open"}},
      {"f(\"s\")", {"f", "(", Q, "s", Q, ")"}},
      // comments and empty text
      {"x # note", {"x"}},
      {"x#", {"x"}},
      {"", {}},
      {"   ", {}},
      {"# all comment", {}},
      {"  # all comment", {}},
      // a NUL byte ends the text
      {std::string("a+b\0+c", 6), {"a", "+", "b"}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(tokenize(r.text), r.tokens) << "text: " << r.text;
  }
}

// Every byte value, in any order, yields tokens without fault.
TEST(Tokenize, EveryByteSequenceTokenizes) {
  std::string all;
  // NUL is left out because it would end the text early.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  // The quote starts a string literal that runs on to the end, so string handling gets every byte
  // too.
  std::string text = all + all + "\"" + all;
  Tokens tokens = tokenize(text);
  EXPECT_FALSE(tokens.empty());
  for (std::size_t start = 0; start < all.size(); start += 7) {
    // Rotations every 7 bytes only have to finish; the tokens are not checked.
    tokenize(all.substr(start) + all.substr(0, start));
  }
}

TEST(NumberValue, WholeTokenMustBeADecimalLiteral) {
  struct Row {
    std::string token;
    std::optional<double> value;
  };
  // A literal may end with blanks but not start with them. A sign, a leading ".", hex, inf and nan
  // are all refused. An underflow reads as 0, as in "1e-999".
  const Row rows[] = {
      {"3", 3.0},
      {"2.5", 2.5},
      {"1e-3", 1e-3},
      {"1.5e+3", 1500.0},
      {"007", 7.0},
      {"3 ", 3.0},
      {"3 \t", 3.0},
      {"0x1F", std::nullopt},
      {"1e", std::nullopt},
      {".5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"3 x", std::nullopt},
      {" 3", std::nullopt},
      {"", std::nullopt},
      {"-3", std::nullopt},
      {"1e-999", 0.0},
      {"0.0000e999", 0.0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(number_value(r.token), r.value) << "token: " << r.token;
  }
  // An overflow gives `HUGE_VAL` rather than `std::nullopt`, even when the mantissa is small, as
  // in 0.001e312.
  EXPECT_EQ(number_value("1e999"), HUGE_VAL);
  EXPECT_EQ(number_value("0.001e312"), HUGE_VAL);
  EXPECT_EQ(number_value("100000e-330"), 0.0);
}

TEST(ApplyLowercase, MapsAsciiAndCodePageLetters) {
  // Letters inside strings and after # are folded as well.
  EXPECT_EQ(apply_lowercase("Sin(X) \"ABC\" # Z"), "sin(x) \"abc\" # z");
  const std::string upper = "\x8E\x8F\x90\x92\x99\x9A\x9D\x9E\xA5\xA7\xAA";
  const std::string lower = "\x84\x86\x90\x91\x94\x81\x9B\x9F\xA4\xA6\xA9";
  // Each byte of `upper` must map to the byte at the same place in `lower`.
  EXPECT_EQ(apply_lowercase(upper), lower);
  // Bytes that are already lowercase, or are not letters, pass through unchanged.
  EXPECT_EQ(apply_lowercase("\x84\x9B\xB0[]_"), "\x84\x9B\xB0[]_");
}

TEST(ReadStatementText, JoinsLinesEndingInAComma) {
  // A line ending in a comma is joined to the next with nothing between them. "d, " ends with a
  // blank, so it is complete. The line "," joins with "f,", and then the input runs out.
  StringLineSource input("a := 1,\nb := 2,\n  c\nd, \ne\n,\nf,");
  std::string text;
  ASSERT_TRUE(read_statement_text(input, text));
  EXPECT_EQ(text, "a := 1,b := 2,  c");
  EXPECT_EQ(tokenize(text), (Tokens{"a", ":", "=", "1", ",", "b", ":", "=", "2", ",", "c"}));
  ASSERT_TRUE(read_statement_text(input, text));
  EXPECT_EQ(text, "d, ");  // a blank after the comma ends the statement
  ASSERT_TRUE(read_statement_text(input, text));
  EXPECT_EQ(text, "e");
  ASSERT_TRUE(read_statement_text(input, text));
  EXPECT_EQ(text, ",f,");  // the input ran out while a continuation was wanted
  // Once every line is used up it returns false, which is how callers see the end of input.
  EXPECT_FALSE(read_statement_text(input, text));
}

TEST(ReadStatementText, NulEndsTheLine) {
  // The NUL ends the first line after "a,", so the rest of it is dropped, but the comma still
  // joins "b".
  StringLineSource input(std::string("a,\0ignored,\nb\n", 14));
  std::string text;
  ASSERT_TRUE(read_statement_text(input, text));
  EXPECT_EQ(text, "a,b");
}

TEST(ReadStatementText, EmptyInputIsEndOfInput) {
  StringLineSource input("");
  std::string text;
  // An empty source has no line at all and returns false straight away, unlike a blank line, which
  // is an empty statement.
  EXPECT_FALSE(read_statement_text(input, text));
}

}  // namespace
}  // namespace qv
