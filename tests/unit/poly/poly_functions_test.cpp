// The polynomial functions as users call them: through the shipped library files and the
// helpers they call, with results checked by reading them back into the kernel.
#include <gtest/gtest.h>

#include <complex>
#include <random>
#include <string>
#include <vector>

#include "model/chain.h"
#include "poly/multivariate.h"
#include "poly/tree_reader.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "support/interpreter.h"

namespace qv {
namespace {

class PolyFunctions : public test::InterpreterTest {
 protected:
  PolyFunctions() { use_shipped_library(); }

  // The statement's result, simplified, as the runner gets it.
  Expr value(const std::string& statement) {
    Expr result = result_of(statement);
    EXPECT_TRUE(result) << statement;
    return result;
  }

  // True when the trees are equal as quotients of polynomials in x and the other symbols.
  bool same_function(const Expr& a, const Expr& b) {
    std::optional<PolyReading> r =
        read_polynomials({a, b}, {make_var("x")}, {.other_symbols = true, .quotients = true});
    if (!r) return false;
    const PolyQuotient& p = r->forms[0];
    const PolyQuotient& q = r->forms[1];
    poly::MPoly left(*r->ring);
    poly::MPoly right(*r->ring);
    fmpq_mpoly_mul(left.get(), p.numerator.get(), q.denominator.get(), r->ring->get());
    fmpq_mpoly_mul(right.get(), q.numerator.get(), p.denominator.get(), r->ring->get());
    return fmpq_mpoly_equal(left.get(), right.get(), r->ring->get()) != 0;
  }

  std::mt19937 rng{20240611};

  std::string random_polynomial(int degree, int height, bool with_symbol) {
    std::uniform_int_distribution<int> coefficient(-height, height);
    std::string text = "0";
    for (int k = 0; k <= degree; ++k) {
      int c = k == degree ? 1 + (coefficient(rng) + height) % height : coefficient(rng);
      text += " + (" + std::to_string(c) + ")*x^" + std::to_string(k);
      // The leading coefficient stays a number, so that division by the polynomial applies.
      if (with_symbol && k % 2 == 1 && k != degree) text += "*a";
    }
    return text;
  }

  // A product of random factors of degree 1 to `max_degree`, some repeated, with a rational
  // number in front.
  std::string random_product(int factors, int max_degree, bool with_symbol) {
    std::uniform_int_distribution<int> degree(1, max_degree);
    std::uniform_int_distribution<int> repeat(1, 2);
    std::string text =
        "(" + std::to_string(1 + rng() % 5) + "/" + std::to_string(1 + rng() % 3) + ")";
    for (int k = 0; k < factors; ++k) {
      text += "*(" + random_polynomial(degree(rng), 4, with_symbol) + ")^" +
              std::to_string(repeat(rng));
    }
    return text;
  }
};

TEST_F(PolyFunctions, KnownResults) {
  run_rows({
      {"factor(x^4 + 4, x)", "(2 - 2 x + x^2) (2 + 2 x + x^2)"},
      {"factor(x^2 - a^2, x)", "(a + x) (-a + x)"},
      {"factor(x^2 + 1, x)", "1 + x^2"},
      {"factor((x^2 - 1)/(x^2 + 2*x + 1), x)", "(-1 + x)/(1 + x)"},
      {"cancel((x^2 - 1)/(x - 1))", "1 + x"},
      {"quotient(x^3 - 1, x - 1, x)", "1 + x + x^2"},
      {"polygcd(2*x^2 - 2, 4*x - 4, x)", "-2 + 2 x"},
      {"polygcd(x^2/2 - 1/2, x - 1, x)", "-1 + x"},
      {"degree(a*x^3 + x, x)", "3"},
      {"degree(0, x)", "-inf"},
      {"coeffs(x^3 + 2*x, x)", "[1, 0, 2, 0]"},
      {"roots(x^2 + 1, x)", "[-i, i]"},
      {"roots(x^2 - 2*x + 1, x)", "[1, 1]"},
      {"resultant(x^2 + 1, x^2 - 2*x + 5, x)", "20"},
      // The one-argument factor is the built-in factoring step, library or not.
      {"factor(a*x + a*y)", "a (x + y)"},
  });
}

TEST_F(PolyFunctions, CallsThatDoNotApplyStayUnevaluated) {
  run_rows({
      {"factor(sin(x), x)", "factor(sin(x), x)"},
      {"factor(x^2 - 1, 3)", "factor(-1 + x^2, 3)"},
      {"factor(x^2, [x, x])", "factor(x^2, [x, x])"},
      {"factor(x^2 - 0.1, x)", "factor(-0.1 + x^2, x)"},
      {"factor(x^1001 - 1, x)", "factor(-1 + x^1001, x)"},
      {"degree(1/x, x)", "degree(1/x, x)"},
      {"degree(x^(1/2), x)", "degree(x^(1/2), x)"},
      {"quotient(x^2, a*x + 1, x)", "quotient(x^2, 1 + a x, x)"},
      {"apart(1/(a*x + 1), x)", "apart(1/(1 + a x), x)"},
      {"roots(x^2 + i, x)", "roots(i + x^2, x)"},
      {"roots(5, x)", "roots(5, x)"},
      {"cancel(a = b)", "cancel(a) = cancel(b)"},
  });
}

TEST_F(PolyFunctions, DivisionByZeroAsOneOverZero) {
  run_rows({
      {"quotient(x^2, 0, x)", "discont"},
      {"remainder(x^2, 0, x)", "discont"},
      {"quotient(0, 0, x)", "undefined"},
      {"cancel(1/((x + 1)^2 - x^2 - 2*x - 1))", "discont"},
  });
}

// A polynomial whose expansion would outgrow the memory ends the statement with the memory
// fault before it is built, even beyond the degree the functions take on.
TEST_F(PolyFunctions, HugePowersEndWithTheMemoryFault) {
  for (const char* statement :
       {"factor((x + 1)^100000, x)", "cancel((x + y + z + 1)^5000)", "roots((x + 1)^1000000, x)",
        "factor((x^2 + 1)*(x - 1)^999999, x)"}) {
    try {
      value(statement);
      ADD_FAILURE() << statement;
    } catch (const RuntimeFault& fault) {
      EXPECT_EQ(fault.number(), 1002) << statement;
    }
  }
}

TEST_F(PolyFunctions, FactorsMultiplyOutToTheInput) {
  for (int trial = 0; trial < 40; ++trial) {
    std::string p = random_product(3, 3, trial % 3 == 0);
    Expr input = value(p);
    Expr factored = value("factor(" + p + ", x)");
    EXPECT_TRUE(same_function(input, factored)) << p << " -> " << written(factored);
  }
}

TEST_F(PolyFunctions, QuotientTimesDivisorPlusRemainderIsTheDividend) {
  for (int trial = 0; trial < 40; ++trial) {
    bool symbols = trial % 2 == 0;
    std::string p = random_polynomial(2 + trial % 6, 9, symbols);
    std::string q = random_polynomial(1 + trial % 3, 9, symbols);
    std::string args = "(" + p + "), (" + q + "), x)";
    Expr back = value("quotient(" + args + "*(" + q + ") + remainder(" + args);
    EXPECT_TRUE(same_function(value(p), back)) << p << " / " << q;
    // The remainder is 0 (degree -inf) or of lower degree than the divisor.
    Expr rest = value("degree(remainder(" + args + ", x)");
    if (rest.is(ExprKind::int_)) {
      EXPECT_LT(rest.value(), 1 + trial % 3) << p << " / " << q;
    } else {
      EXPECT_EQ(written(rest), "-inf") << p << " / " << q;
    }
  }
}

TEST_F(PolyFunctions, PartialFractionsAndCancelledFormsAreEqualToTheInput) {
  for (int trial = 0; trial < 40; ++trial) {
    // Small enough that every coefficient of the result is a fraction the tree holds exactly
    // (beyond 1e16 the system's fractions turn into doubles).
    std::string e =
        "(" + random_polynomial(trial % 7, 6, false) + ")/(" + random_product(2, 2, false) + ")";
    Expr input = value(e);
    EXPECT_TRUE(same_function(input, value("apart(" + e + ", x)"))) << e;
    EXPECT_TRUE(same_function(input, value("cancel(" + e + ")"))) << e;
  }
}

TEST_F(PolyFunctions, EveryRootMakesThePolynomialVanish) {
  for (int trial = 0; trial < 30; ++trial) {
    std::string p = random_product(3, 3, false);
    Expr list = value("roots(" + p + ", x)");
    Expr coefficients = value("coeffs(" + p + ", x)");
    ASSERT_TRUE(list.is(ExprKind::blan)) << p << " -> " << written(list);
    ws.store.set_system_value("numeric", make_var("on"));
    std::vector<Expr> roots = chain_elements(reduce(ws, list).arg());
    std::vector<Expr> c = chain_elements(reduce(ws, coefficients).arg());
    ws.store.set_system_value("numeric", make_var("off"));
    EXPECT_EQ(roots.size() + 1, c.size()) << p;
    for (const Expr& root : roots) {
      ASSERT_TRUE(root.is(ExprKind::int_) || root.is(ExprKind::complex)) << written(root);
      std::complex<double> z = root.is(ExprKind::int_) ? std::complex<double>(root.value(), 0)
                                                       : std::complex<double>(root.re(), root.im());
      std::complex<double> sum = 0;
      double scale = 0;
      for (const Expr& k : c) {
        sum = sum * z + k.value();
        scale = scale * std::abs(z) + std::fabs(k.value());
      }
      // Each root comes from an irreducible factor, so multiple roots are as accurate as
      // simple ones: only the rounding of the root and of this evaluation remains.
      EXPECT_LE(std::abs(sum), 1e-12 * scale) << p << " at " << written(root);
    }
  }
}

}  // namespace
}  // namespace qv
