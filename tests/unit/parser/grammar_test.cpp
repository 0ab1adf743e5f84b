/*
 * Tests `read_statement`, which takes one statement from a line source and parses it using the
 * workspace's store: the `comma2` separator table, message texts, the lowercase switch and
 * `notices_enabled`. The fixture registers "," and messages whose texts are short prefixes, so a
 * failed statement comes back as a string node naming the message and the offending token. `show`
 * prints each tree in compact notation for comparison. The tables cover literal forms, operator
 * levels and leftover-token messages. Later cases cover how statements span lines, input of every
 * byte value, linear time on unclosed brackets, and the fault raised by very deep nesting.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "model/workspace.h"
#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "runtime/interpreter_thread.h"
#include "show_tree.h"
#include "support/faults.h"

namespace qv {
namespace {

using test::show;

// One table row: the statement text and the structure notation its tree must print as.
struct Row {
  const char* text;
  const char* tree;
};

class Grammar : public ::testing::Test {
 protected:
  Grammar() {
    ws.store.comma2.push_back(",");
    // With these texts an error shows as its number plus the leftover token, e.g. "2x" reads as
    // the string "E21:x".
    for (int n : {21, 31, 32, 33, 34, 36}) ws.store.add_message(n, "E" + std::to_string(n) + ":");
    // Messages 23 and 25 wrap a function name into a notice, e.g. tan gives "N<tan>"; the later
    // tests show that both are needed.
    ws.store.add_message(23, "N<");
    ws.store.add_message(25, ">");
  }

  // The first statement of `text`, in structure notation; "fails" for no statement.
  std::string read(const std::string& text) {
    StringLineSource input(text);
    std::optional<Expr> e = read_statement(ws, input);
    return e ? show(*e) : "fails";
  }

  void expect_rows(std::initializer_list<Row> rows) {
    // The input is added to each failure report, so a failed row names its text.
    for (const Row& r : rows) EXPECT_EQ(read(r.text), r.tree) << "input: " << r.text;
  }

  StringSink screen;
  Workspace ws{screen};
};

TEST_F(Grammar, SourceEncodings) {
  // A minus joined to a number literal folds into it ("-2", and "-2^2" is power(-2,2)), but before
  // a name or a bracket it becomes sign. Dividing one number by another gives fract, and any other
  // division multiplies by power(…,-1). Lowercase sqrt and exp are rewritten as powers, while Sqrt
  // stays a call. ^ groups to the left, and a bare i becomes complex(0,1) unless it is called.
  expect_rows({
      {"3", "3"},
      {"2.5", "2.5"},
      {"1e-3", "0.001"},
      {"-2", "-2"},
      {"-0", "0"},
      {"-x", "sign(x)"},
      {"+x", "x"},
      {"2/4", "fract(2,4)"},
      {"2.5/5", "fract(2.5,5)"},
      {"x/2", "mult(x,power(2,-1))"},
      {"-1/2", "fract(-1,2)"},
      {"1/-2", "fract(1,-2)"},
      {"(-2)/(3)", "fract(-2,3)"},
      {"2/3/4", "mult(fract(2,3),power(4,-1))"},
      {"2/3^2", "mult(2,power(power(3,2),-1))"},
      {"-2^2", "power(-2,2)"},
      {"-x^2", "sign(power(x,2))"},
      {"-x*y", "mult(sign(x),y)"},
      {"- -x", "sign(sign(x))"},
      {"-(2)", "sign(2)"},
      {"2^-1", "power(2,-1)"},
      {"2^-x", "power(2,sign(x))"},
      {"a^b", "power(a,b)"},
      {"a**b", "power(a,b)"},
      {"a * * b", "power(a,b)"},
      {"a^b^c", "power(power(a,b),c)"},
      {"a^b!", "f(fac,power(a,b))"},
      {"3!", "f(fac,3)"},
      {"-3!", "f(fac,-3)"},
      {"-x!", "sign(f(fac,x))"},
      {"a - b - c", "minus(minus(a,b),c)"},
      {"a - b + c", "plus(minus(a,b),c)"},
      {"a + b*c", "plus(a,mult(b,c))"},
      {"sqrt(x)", "power(x,0.5)"},
      {"exp(x)", "power(e,x)"},
      {"Sqrt(x)", "f(Sqrt,x)"},
      {"sqrt(a, b)", "power(comma(a,b),0.5)"},
      {"|x - 1|", "f(abs,minus(x,1))"},
      {"|x| + |y|", "plus(f(abs,x),f(abs,y))"},
      {"||x||", "f(abs,f(abs,x))"},
      {"y'(x)", "f(d,comma(f(y,x),x))"},
      {"f(a, b, c)", "f(f,comma(comma(a,b),c))"},
      {"f(x) := x^2", "assign(f(f,x),power(x,2))"},
      {"a[1, 2]", "index(a,comma(1,2))"},
      {"a[k]", "index(a,k)"},
      {"[1, 2, 3]", "blan(comma(comma(1,2),3))"},
      {"[x]", "blan(x)"},
      {"((x))", "x"},
      {"\"hi there\"", "\"hi there\""},
      {"\"\"", "\"\""},
      {"x := \"a\"", "assign(x,\"a\")"},
      {"x_", "x_"},
      {"_", "_"},
      {"f(x_) := x", "assign(f(f,x_),x)"},
      {"x_(a)", "f(x_,a)"},
      {"i", "complex(0,1)"},
      {"i(2)", "f(i,2)"},
      {"0x1F", "0x1F"},
  });
}

TEST_F(Grammar, OperatorLevels) {
  // Only one = is taken per level, comparisons chain to the left, := binds tighter than and/or ("a
  // := b and c"), and the comma binds loosest.
  expect_rows({
      {"x := y", "assign(x,y)"},
      {"x = y", "eq(x,y)"},
      {"x == y", "opl(x,==,y)"},
      {"x = = y", "opl(x,==,y)"},
      {"x <> y", "opl(x,<>,y)"},
      {"x < y", "opl(x,<,y)"},
      {"x > y", "opl(x,>,y)"},
      {"x <= y", "opl(x,<=,y)"},
      {"x >= y", "opl(x,>=,y)"},
      {"x > -1", "opl(x,>,-1)"},
      {"x and y", "opl(x,and,y)"},
      {"x or y", "opl(x,or,y)"},
      {"a and b or c", "opl(opl(a,and,b),or,c)"},
      {"a < b < c", "opl(opl(a,<,b),<,c)"},
      {"a == b = c", "eq(opl(a,==,b),c)"},
      {"a + 1 = b * 2", "eq(plus(a,1),mult(b,2))"},
      {"a, b, c", "comma(comma(a,b),c)"},
      {"a, b := 3", "comma(a,assign(b,3))"},
      {"x := a = b", "assign(x,eq(a,b))"},
      {"a := b and c", "opl(assign(a,b),and,c)"},
      {"x and y := 3", "assign(opl(x,and,y),3)"},
      {"x := 1, y := 2", "comma(assign(x,1),assign(y,2))"},
      {"i := 2", "assign(complex(0,1),2)"},
      {"do(y := y + i, i, 1, 3, 1)",
       "f(do,comma(comma(comma(comma(assign(y,plus(y,complex(0,1))),complex(0,1)),1),3),1))"},
  });
}

// Tokens the grammar cannot use become one message; the texts of several entries are joined.
TEST_F(Grammar, LeftoverTokenMessages) {
  // The rows show a pattern: 21 marks a leftover token, 31 a call that is empty or not closed, 32
  // a stray ")", 33 an unclosed or misplaced "[", 34 a stray or empty "]", and 36 a name or
  // bracket that follows a complete expression. The pair 23/25 gives a notice for tan.
  expect_rows({
      {"2x", "\"E21:x\""},
      {"2i", "\"E21:i\""},
      {"x y", "\"E21:y\""},
      {"1e+5", "\"E21:e\""},
      {"a AND b", "\"E21:AND\""},
      {"f()", "\"E31:\""},
      {"x(", "\"E31:\""},
      {"f(x +)", "\"E31:\""},
      {"[]", "\"E34:\""},
      {"x]", "\"E34:\""},
      {"x[", "\"E33:\""},
      {"f(x)[2]", "\"E33:\""},
      {"x)", "\"E32:\""},
      {"(a, b)", "\"E21:a\""},
      {"2 foo(x)", "\"E36:foo\""},
      {"x ((", "\"E36:(\""},
      {"2 tan(x)", "\"N<tan>\""},
      {"2 TAN(x)", "\"E36:TAN\""},
      {"a = b = c", "\"E21:=\""},
      {"x := y = z = w", "\"E21:=\""},
      {"x := y := 1", "\"E21::\""},
      // A number cannot be assigned to: typed as a statement, it is a syntax error.
      {"3 := 4", "\"E21::\""},
      {"-3 := 4", "\"E21::\""},
      {"(3) := x", "\"E21::\""},
      // An operator with no operand after it is left over with everything that follows.
      {"x +", "\"E21:+\""},
      {"x :=", "\"E21::\""},
      {"x ^", "\"E21:^\""},
      {"x ==", "\"E21:=\""},
      {"x and", "\"E21:and\""},
      {"a,", "\"E21:,\""},
      {"-", "\"E21:-\""},
      {"+", "\"E21:+\""},
      {"- -", "\"E21:-\""},
      {"x + - -", "\"E21:+\""},
      {"x - -", "\"E21:-\""},
      {"2^-", "\"E21:^\""},
  });
}

TEST_F(Grammar, MissingMessageMakesTheStatementFail) {
  Workspace bare(screen);
  bare.store.comma2.push_back(",");
  // With no messages registered, every one of these error cases yields no statement at all rather
  // than a string.
  for (const char* text : {"2x", "f()", "x)", "x[", "x]", "2 foo(x)", "2 tan(x)"}) {
    StringLineSource input(text);
    EXPECT_FALSE(read_statement(bare, input).has_value()) << text;
  }
  // Message 23 alone is not enough: without 25, "2 tan(x)" still fails.
  bare.store.add_message(23, "N<");  // 25 still missing
  StringLineSource input("2 tan(x)");
  EXPECT_FALSE(read_statement(bare, input).has_value());
}

TEST_F(Grammar, SeparatorTableDecidesSequences) {
  // Adding ";" to `comma2` makes it a separator that builds the same comma node as ","; emptying
  // the table leaves "," as a leftover token.
  ws.store.comma2.push_back(";");
  EXPECT_EQ(read("a; b, c"), "comma(comma(a,b),c)");
  ws.store.comma2.clear();
  EXPECT_EQ(read("a, b"), "\"E21:,\"");
}

TEST_F(Grammar, NoticesAreWrittenOncePerCallInnerFirst) {
  ws.notices_enabled = true;
  // Calls are noticed inner first, so atan is written before tan, each once.
  EXPECT_EQ(read("tan(atan(x))"), "f(tan,f(atan,x))");
  EXPECT_EQ(screen.text(), "N<atan>N<tan>");
  screen.clear_text();
  EXPECT_EQ(read("TAN(x) + sqrt(Sinh(y))"), "plus(f(TAN,x),power(f(Sinh,y),0.5))");
  EXPECT_EQ(screen.text(), "N<TAN>N<Sinh>");
  screen.clear_text();
  // A parenthesised pair is an error, and here the tan notice becomes the statement's result and
  // is written only once.
  EXPECT_EQ(read("(tan(x), y)"), "\"N<tan>\"");
  EXPECT_EQ(screen.text(), "N<tan>");
  screen.clear_text();
  // Neither an unclosed call nor the derivative form tan'(x) writes a notice; the screen is still
  // empty after these three reads.
  EXPECT_EQ(read("tan(x"), "\"E31:\"");
  EXPECT_EQ(read("tan'(x)"), "f(d,comma(f(tan,x),x))");
  EXPECT_EQ(read("sin(x)"), "f(sin,x)");
  EXPECT_EQ(screen.text(), "");
}

TEST_F(Grammar, NoticesNeedTheSwitchAndBothTexts) {
  // `notices_enabled` is off in the fixture, so nothing is written; `other` turns it on but lacks
  // message 25, and still writes nothing.
  EXPECT_EQ(read("solve(x = 1, x)"), "f(solve,comma(eq(x,1),x))");
  EXPECT_EQ(screen.text(), "");
  Workspace other(screen);
  other.notices_enabled = true;
  other.store.add_message(23, "N<");
  StringLineSource input("tan(x)");
  std::optional<Expr> e = read_statement(other, input);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(show(*e), "f(tan,x)");
  EXPECT_EQ(screen.text(), "");
}

TEST_F(Grammar, LowercaseSwitch) {
  // Without the switch, AND is not the keyword and is left over.
  EXPECT_EQ(read("Sin(X) AND \"ABC\""), "\"E21:AND\"");
  // Only the value "on" turns folding on; "ON" leaves names as typed.
  ws.store.set_system_value("lowercase", make_var("ON"));
  EXPECT_EQ(read("Sin(X)"), "f(Sin,X)");
  ws.store.set_system_value("lowercase", make_var("on"));
  // Once on, names, keywords, string contents and pattern names are folded to lowercase, and the
  // code-page bytes in the next row are mapped as `apply_lowercase` maps them.
  EXPECT_EQ(read("Sin(X)"), "f(sin,x)");
  EXPECT_EQ(read("A AND \"ABC\""), "opl(a,and,\"abc\")");
  EXPECT_EQ(read("SQRT(X_)"), "power(x_,0.5)");
  EXPECT_EQ(read("\x9A\x90"), "\x81\x90");
  ws.notices_enabled = true;
  // The notice shows the folded name.
  EXPECT_EQ(read("Tan(X)"), "f(tan,x)");
  EXPECT_EQ(screen.text(), "N<tan>");
}

TEST_F(Grammar, ReadsStatementsInTurn) {
  // The first three lines end in commas and form one statement. The blank line, the whitespace
  // line and the comment line each read as a failure. The comma left at the end of the last line
  // wants a continuation that never comes, so it becomes a leftover. After that, each read returns
  // the empty-named var.
  StringLineSource input("f(a,\nb,\nc)\n\n   \n# comment\nx := 1, # set x\n");
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    std::optional<Expr> e = read_statement(ws, input);
    seen.push_back(e ? show(*e) : "fails");
  }
  // The statement ending in a comma ran out of input; the comma is left over.
  const std::vector<std::string> expected = {
      "f(f,comma(comma(a,b),c))", "fails", "fails", "fails", "\"E21:,\"", "", ""};
  EXPECT_EQ(seen, expected);
  // An empty source gives that empty var too, not `std::nullopt`, which is how the end of input is
  // told apart from a failed statement.
  StringLineSource empty("");
  std::optional<Expr> end = read_statement(ws, empty);
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->is_var(""));
}

TEST_F(Grammar, EveryByteParsesWithoutFault) {
  std::string all;
  // Bytes 1 to 255; NUL is left out because it ends the text.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  // Rotations every 5 bytes vary which bytes sit next to each other; each one must still give some
  // tree, if only an error string.
  for (std::size_t start = 0; start < all.size(); start += 5) {
    std::string text = all.substr(start) + all.substr(0, start);
    std::optional<Expr> e = parse_statement(ws, tokenize(text));
    EXPECT_TRUE(e.has_value());
  }
}

// Concatenates n copies of s; n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Unclosed brackets after names must not be parsed once per rule that starts with a name and
// "(": that doubles the work at each level. Run on the interpreter's large stack, as statements
// are, so the depth is limited by time and not by the guard.
TEST_F(Grammar, NestedBracketsParseInLinearTime) {
  const int depth = 3000;
  // Each unclosed prefix repeated 3000 times must give a single message, with the row's expected
  // result.
  const Row rows[] = {
      {"sqrt(", "\"E31:\""}, {"f(", "\"E31:\""}, {"y'(", "\"E36:'\""},
      {"(", "\"E36:(\""},    {"[", "\"E33:\""},  {"a[", "\"E33:\""},
  };
  std::vector<std::string> unclosed;
  std::string closed_parens, call_missing_one;
  Expr sqrt_chain;
  std::string tan_unclosed, tan_closed, tan_unclosed_notices;
  // Everything runs inside the callable, and results are captured by reference so the checks below
  // run after it returns.
  run_on_large_stack([&] {
    for (const Row& r : rows) unclosed.push_back(read(repeat(r.text, depth) + "x"));
    closed_parens = read(repeat("(", depth) + "x" + repeat(")", depth));
    // One closing bracket short of the full chain still gives a single E31 for the whole
    // statement.
    call_missing_one = read(repeat("f(", depth) + "x" + repeat(")", depth - 1));
    StringLineSource input(repeat("sqrt(", depth) + "x" + repeat(")", depth));
    // A failed read gives a default `Expr`, which the walk below does not count as a power.
    sqrt_chain = read_statement(ws, input).value_or(Expr());
    ws.notices_enabled = true;
    // An unclosed tan chain writes no notices, while the closed chain of 40 writes exactly 40,
    // checked at the end.
    tan_unclosed = read(repeat("tan(", depth) + "x");
    tan_unclosed_notices = screen.text();
    tan_closed = read(repeat("tan(", 40) + "x" + repeat(")", 40));
    return 0;
  });
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(unclosed[i], rows[i].tree) << "nested " << rows[i].text;
  }
  EXPECT_EQ(closed_parens, "x");
  EXPECT_EQ(call_missing_one, "\"E31:\"");
  int powers = 0;
  Expr node = sqrt_chain;
  // Walk down the left operands while each node is power(…,0.5), so every one of the 3000 sqrt
  // calls must have become a power with x at the bottom.
  while (node.is(ExprKind::power) && node.right().is_int(0.5)) {
    node = node.left();
    ++powers;
  }
  EXPECT_EQ(powers, depth);
  EXPECT_TRUE(node.is_var("x"));
  EXPECT_EQ(tan_unclosed, "\"E31:\"");
  EXPECT_EQ(tan_unclosed_notices, "");
  EXPECT_EQ(tan_closed, repeat("f(tan,", 40) + "x" + repeat(")", 40));
  EXPECT_EQ(screen.text(), repeat("N<tan>", 40));
}

// Very deep input ends the statement with the stack fault instead of a crash.
TEST_F(Grammar, DeepNestingRaisesStackFault) {
  // At 100000 levels each shape (closed brackets, an unclosed bracket, repeated unary minus,
  // nested calls) must raise fault 1010 from `read_statement`. The first 8 characters of the text
  // name the failing shape.
  const int depth = 100000;
  for (const std::string& text :
       {repeat("(", depth) + "x" + repeat(")", depth), repeat("(", depth) + "x",
        repeat("-", depth) + "x", repeat("f(", depth) + "x" + repeat(")", depth)}) {
    StringLineSource input(text);
    EXPECT_EQ(test::fault_number([&] { read_statement(ws, input); }), 1010) << text.substr(0, 8);
  }
}

}  // namespace
}  // namespace qv
