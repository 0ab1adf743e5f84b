// The structure notation of every node kind, and random trees written and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/expr.h"
#include "parser/structure_reader.h"
#include "writer/structure_notation.h"

namespace qv {
namespace {

Expr v(const char* name) { return make_var(name); }

// One tree of each kind, its exact text, and the same tree read back from that text.
TEST(StructureKinds, OneTreeOfEachKind) {
  struct Row {
    Expr tree;
    const char* text;
  };
  // clang-format off
  const Row rows[] = {
      {v("x"),                                  R"(var("x"))"},
      {make_pattern("p"),                       R"(pattern("p"))"},
      {make_string("a\"b\\c\nd\te"),            "string(\"a\\\"b\\\\c\\nd\te\")"},
      {make_integ(-32768),                      "integ(-32768)"},
      {make_int(-2.5e-7),                       "int(-2.5e-07)"},
      {make_fract(-3, 4),                       "fract(-3,4)"},
      {make_complex(0.5, -1),                   "complex(0.5,-1)"},
      {make_poly(v("t"), {1, -0.0, 2.5}),       R"(poly(var("t"),[1,0,2.5]))"},
      {make_plus(v("a"), make_int(1)),          R"(plus(var("a"),int(1)))"},
      {make_minus(v("a"), v("b")),              R"(minus(var("a"),var("b")))"},
      {make_mult(make_int(2), v("x")),          R"(mult(int(2),var("x")))"},
      {make_divide(v("a"), v("b")),             R"(divide(var("a"),var("b")))"},
      {make_power(v("x"), make_int(-1)),        R"(power(var("x"),int(-1)))"},
      {make_sign(v("x")),                       R"(sign(var("x")))"},
      {make_opl(v("a"), "or", v("b")),          R"(opl(var("a"),"or",var("b")))"},
      {make_blan(make_comma(v("a"), v("b"))),   R"(blan(comma(var("a"),var("b"))))"},
      {make_f("sin", v("x")),                   R"(f("sin",var("x")))"},
      {make_index("m", make_int(3)),            R"(index("m",int(3)))"},
      {make_assign(v("y"), make_int(0)),        R"(assign(var("y"),int(0)))"},
      {make_eq(v("a"), v("b")),                 R"(eq(var("a"),var("b")))"},
      {make_comma(v("a"), make_string("")),     R"(comma(var("a"),string("")))"},
  };
  // clang-format on
  std::set<ExprKind> kinds;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    kinds.insert(row.tree.kind());
    EXPECT_EQ(structure_notation(row.tree), row.text);
    Expr back = read_structure(row.text);
    EXPECT_TRUE(expr_same(back, row.tree));
    EXPECT_EQ(back.hash(), row.tree.hash());
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kExprKindCount)) << "a kind has no row";
}

// Random trees of every kind, built from the kinds' field lists. Reals have at most six
// significant digits, which the notation writes exactly; strings hold any byte but NUL.
class RandomTrees {
 public:
  // A tree of at most `depth` levels below its root.
  Expr tree(int depth) {
    ExprKind kind;
    do {
      kind = static_cast<ExprKind>(pick(0, kExprKindCount - 1));
    } while (depth == 0 && (has_field(kind, ExprField::left) || has_field(kind, ExprField::right)));
    std::vector<ExprFieldValue> values;
    for (ExprField field : fields_of(kind)) values.push_back(value(field, depth));
    return make_expr(kind, std::move(values));
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  double real() {
    char text[32];
    std::snprintf(text, sizeof text, "%de%d", pick(-999999, 999999), pick(-30, 30));
    return pick(0, 9) == 0 ? -0.0 : std::stod(text);
  }

  std::string text() {
    std::string t;
    for (int n = pick(0, 4); n > 0; --n) t += static_cast<char>(pick(1, 255));
    return t;
  }

  ExprFieldValue value(ExprField field, int depth) {
    static const char* const operators[] = {"==", "<>", "<", ">", "<=", ">=", "and", "or"};
    switch (field) {
      case ExprField::name: return text();
      case ExprField::op: return std::string(operators[pick(0, 7)]);
      case ExprField::integ_value: return static_cast<std::int16_t>(pick(-32768, 32767));
      case ExprField::coeffs: {
        std::vector<double> reals;
        for (int n = pick(0, 4); n > 0; --n) reals.push_back(real());
        return reals;
      }
      case ExprField::value:
      case ExprField::num:
      case ExprField::den:
      case ExprField::re:
      case ExprField::im: return real();
      case ExprField::left:
      case ExprField::right: return tree(depth - 1);
    }
    return {};
  }

  std::mt19937 rng_{20240611};
};

// Written and read back, a tree is the same tree with the same hash, and writes the same text.
TEST(StructureKinds, RandomTreesReadBackAsTheSameTree) {
  RandomTrees random;
  std::set<ExprKind> kinds;
  for (int i = 0; i < 2000; ++i) {
    Expr tree = random.tree(i % 5);
    kinds.insert(tree.kind());
    std::string text = structure_notation(tree);
    SCOPED_TRACE(text);
    Expr back = read_structure(text);
    ASSERT_TRUE(expr_same(back, tree));
    EXPECT_EQ(back.hash(), tree.hash());
    EXPECT_EQ(structure_notation(back), text);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kExprKindCount));
}

}  // namespace
}  // namespace qv
