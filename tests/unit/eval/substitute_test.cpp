#include "rewrite/substitute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "runtime/faults.h"
#include "support/language_workspace.h"
#include "writer/notation_writer.h"

namespace qv {
namespace {

class SubstituteTest : public ::testing::Test {
 protected:
  SubstituteTest() : ws(screen) { ws.store.comma2.push_back(","); }

  Expr parse(const std::string& text) {
    auto tree = parse_statement(ws, tokenize(text));
    EXPECT_TRUE(tree.has_value()) << text;
    return tree ? *tree : Expr();
  }

  std::vector<Expr> parse_all(const std::vector<std::string>& texts) {
    std::vector<Expr> trees;
    for (const std::string& t : texts) trees.push_back(parse(t));
    return trees;
  }

  // The substitution written in plain notation, unsimplified; "<fails>" when it fails.
  std::string subs(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                   const std::string& e) {
    Expr result = substitute(ws, parse_all(keys), parse_all(values), parse(e));
    EXPECT_TRUE(ws.store.getdata.empty()) << e;
    if (!result) return "<fails>";
    ws.set_output(captured);
    captured.clear_text();
    write_expr(ws, result);
    ws.output_to_screen();
    return captured.text();
  }

  StringSink screen;
  StringSink captured;
  LanguageWorkspace ws;
};

TEST_F(SubstituteTest, Replacement) {
  struct Row {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    const char* expression;
    const char* result;
  };
  const Row rows[] = {
      // simultaneous: x and y swap places
      {{"x", "y"}, {"y", "x"}, "x + y", "y + x"},
      // a value put in is not searched again
      {{"x"}, {"x + 1"}, "x^2", "(x + 1)^2"},
      {{"x", "y"}, {"y", "z"}, "x*y", "y*z"},
      // keys are whole sub-expressions, compared structurally
      {{"a + b"}, {"c"}, "(a + b)*d", "c*d"},
      {{"a + b"}, {"c"}, "(b + a)*d", "(b + a)*d"},
      // every kind of node is searched
      {{"x"}, {"2"}, "-sin(x)/x - [x, x]", "-sin(2)/2 - [2, 2]"},
      {{"x"}, {"2"}, "x = x", "2 = 2"},
      {{"x"}, {"2"}, "x > 1 and x < 3", "2 > 1 and 2 < 3"},
      // a function's name is not a variable; a pattern is not its variable
      {{"x"}, {"y"}, "x(x)", "x(y)"},
      {{"x"}, {"y"}, "f(x_) + x", "f(x_) + y"},
      // an index name follows a variable put in its place; the subscript is searched
      {{"l", "k"}, {"m", "2"}, "l[k]", "m[2]"},
      {{"l"}, {"3"}, "l[1] + l", "l[1] + 3"},
      {{"l[1]"}, {"a"}, "l[1] + l[2]", "a + l[2]"},
      // the first of two pairs for the same key wins
      {{"x", "x"}, {"a", "b"}, "x", "b"},
      // nothing to replace
      {{"x"}, {"x"}, "x + y", "x + y"},
      {{}, {}, "x + y", "x + y"},
      // lists of different lengths
      {{"x", "y"}, {"a"}, "x + y", "<fails>"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(subs(r.keys, r.values, r.expression), r.result) << r.expression;
}

// A definition's assignment inside a substituted statement is replaced on both sides.
TEST_F(SubstituteTest, AssignmentsAreSearched) {
  Expr e = make_assign(make_var("k"), make_plus(make_var("k"), make_int(1)));
  Expr result = substitute(ws, {make_var("k")}, {make_var("j")}, e);
  EXPECT_TRUE(expr_same(result, make_assign(make_var("j"), make_plus(make_var("j"), make_int(1)))));
}

TEST_F(SubstituteTest, EqualListsGiveTheExpressionItself) {
  Expr e = parse("x + y");
  Expr result = substitute(ws, {make_var("x")}, {make_var("x")}, e);
  EXPECT_EQ(result.get(), e.get());
}

// Pairs are removed when the substitution ends, even when a fault ends it; pairs kept by an
// enclosing caller under other keys stay.
TEST_F(SubstituteTest, PairsRemovedAfterAFault) {
  ws.store.getdata.push_front(make_var("outer"), make_int(1));
  Expr big = make_var("x");
  for (int i = 0; i < 2000; ++i) big = make_plus(big, make_var("x"));
  set_node_byte_limit(node_bytes_in_use() + 4096);
  bool faulted = false;
  try {
    substitute(ws, {make_var("x")}, {make_var("y")}, big);
  } catch (const RuntimeFault& fault) {
    faulted = fault.number() == 1002;
  }
  set_node_byte_limit(0);
  EXPECT_TRUE(faulted);
  EXPECT_TRUE(ws.store.getdata.find(make_var("x")).get() == nullptr);
  EXPECT_EQ(ws.store.getdata.size(), 1u);
}

}  // namespace
}  // namespace qv
