// Trees read into the kernel and written back: which trees are polynomials, and how numbers
// cross between doubles and exact rationals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poly/tree_builder.h"
#include "poly/tree_reader.h"
#include "simplify/reduce.h"
#include "support/interpreter.h"

namespace qv {
namespace {

class TreeConversion : public test::InterpreterTest {
 protected:
  // The statement simplified and read with x named, as numerator and denominator in FLINT's
  // notation, the variables written as the system writes them; "refused" when it does not
  // read.
  std::string read(const std::string& statement, ReadRules rules) {
    std::optional<PolyReading> r =
        read_polynomials({reduce(ws, parse(statement))}, {make_var("x")}, rules);
    if (!r) return "refused";
    std::vector<std::string> names;
    for (const Expr& v : r->variables) names.push_back(written(v));
    std::vector<const char*> pointers;
    for (const std::string& n : names) pointers.push_back(n.c_str());
    auto text = [&](const poly::MPoly& p) {
      char* s = fmpq_mpoly_get_str_pretty(p.get(), pointers.data(), p.ctx());
      std::string t(s);
      flint_free(s);
      return t;
    };
    const PolyQuotient& q = r->forms[0];
    return text(q.numerator) + " / " + text(q.denominator);
  }
};

TEST_F(TreeConversion, PolynomialsInTheNamedVariable) {
  ReadRules polynomial{.other_symbols = true, .quotients = false};
  struct Row {
    const char* statement;
    const char* reading;
  };
  const Row rows[] = {
      {"3*x^2 - 2*x + 1", "3*x^2 - 2*x + 1 / 1"},
      {"x^2/4 - 1", "1/4*x^2 - 1 / 1"},
      // Short binary fractions are exact; 0.1 only approximates 1/10 and is refused.
      {"0.375*x", "3/8*x / 1"},
      {"0.1*x", "refused"},
      // Whole doubles beyond 2^53 are the integers they hold.
      {"2^60*x + 1e20", "1152921504606846976*x + 100000000000000000000 / 1"},
      // Symbols free of x become further variables, in the order met.
      {"a*x + sin(y)", "x*a + sin(y) / 1"},
      {"x + y^(1/2)", "x + y^(1/2) / 1"},
      {"x/a", "x*1/a / 1"},
      {"(x + 1)^2", "x^2 + 2*x + 1 / 1"},
      // Not polynomials in x.
      {"1/x", "refused"},
      {"x^(1/2)", "refused"},
      {"sin(x)", "refused"},
      {"i*x", "refused"},
      {"[x, 1]", "refused"},
      {"x = 1", "refused"},
      {"x^200001", "refused"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(read(row.statement, polynomial), row.reading) << row.statement;
}

TEST_F(TreeConversion, QuotientsAndOnlyTheNamedVariable) {
  ReadRules quotient{.other_symbols = false, .quotients = true};
  EXPECT_EQ(read("(x^2 - 1)/(x - 1)", quotient), "x^2 - 1 / x - 1");
  EXPECT_EQ(read("1/x + 1/(2*x)", quotient), "3/2 / x");
  EXPECT_EQ(read("a*x", quotient), "refused");
  // A denominator that is zero as a polynomial reads as zero: a division by zero.
  EXPECT_EQ(read("1/((x + 1)^2 - x^2 - 2*x - 1)", quotient), "1 / 0");
}

TEST_F(TreeConversion, NumbersWrittenBack) {
  struct Row {
    const char* rational;
    const char* written;
  };
  const Row rows[] = {
      {"1/3", "1/3"},
      {"-7", "-7"},
      {"1152921504606846976", "1.15292e+18"},
      // Not a double: its nearest double, as the system's arithmetic rounds.
      {"1152921504606846977", "1.15292e+18"},
      // Beyond the exact fractions of the system: the quotient as a double.
      {"1/100000000000000000", "1e-17"},
  };
  for (const Row& row : rows) {
    poly::Rational q;
    fmpq_set_str(q.get(), row.rational, 10);
    EXPECT_EQ(written(reduce(ws, number_tree(q))), row.written) << row.rational;
  }
}

}  // namespace
}  // namespace qv
