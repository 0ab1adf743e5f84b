#include "rewrite/substitute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/faults.h"
#include "support/faults.h"
#include "support/statement_text.h"

namespace qv {
namespace {

class SubstituteTest : public test::StatementTextTest {
 protected:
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
    return result ? test::written(ws, result) : "<fails>";
  }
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
  // Wide rather than deep, so that memory runs out before the depth guard ends it.
  Expr big = make_var("x");
  for (int i = 0; i < 11; ++i) big = make_plus(big, big);
  set_node_byte_limit(node_bytes_in_use() + 4096);
  int fault = test::fault_number([&] { substitute(ws, {make_var("x")}, {make_var("y")}, big); });
  set_node_byte_limit(0);
  EXPECT_EQ(fault, 1002);
  EXPECT_TRUE(ws.store.getdata.find(make_var("x")).get() == nullptr);
  EXPECT_EQ(ws.store.getdata.size(), 1u);
}

}  // namespace
}  // namespace qv
