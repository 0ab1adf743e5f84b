// Pieces the library's integration methods share: the whole of inte for a sub-problem, sums
// and products as lists, polynomials with real coefficients, exact numbers and fresh variables.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The integrand f and the variable x of a method's argument (f, x); false for any other
// argument or a number as x.
bool split_arguments(const Expr& arg, Expr& f, Expr& x);

// inte(f, x) as a statement computes it (its rules and the library's methods), simplified.
Expr full_integral(Workspace& ws, const Expr& f, const Expr& x);
// full_integral when the answer holds no unevaluated integral; empty otherwise.
Expr solved_integral(Workspace& ws, const Expr& f, const Expr& x);

// The factors of a product and the terms of a sum (a difference adds its right side negated).
std::vector<Expr> factors_of(const Expr& e);
std::vector<Expr> terms_of(const Expr& e);
Expr product_of(const std::vector<Expr>& factors);  // 1 for none
Expr sum_of(const std::vector<Expr>& terms);        // 0 for none

// The number of nodes of e: a measure of how simple an integrand is.
std::size_t node_count(const Expr& e);

// A real number as a node: an int when whole, a fract when it is the double of a small
// fraction, else an int holding the real.
Expr exact_number(double v);
// The real value of an int or fract node.
std::optional<double> real_of(const Expr& e);

// A polynomial in x with real coefficients, lowest degree first.
using Coefficients = std::vector<double>;
// e read as such a polynomial (sums, products and whole powers of x and of numbers); none when
// e holds anything else or its degree passes max_degree.
std::optional<Coefficients> polynomial_in(const Expr& e, const Expr& x, int max_degree = 24);
// e a quotient of polynomials in x with real coefficients (numbers, x, sums, products and
// whole powers only).
bool is_rational_in(const Expr& e, const Expr& x);
Expr polynomial_tree(const Coefficients& c, const Expr& x);
// u = a x + b with numbers a (not 0) and b.
std::optional<std::pair<double, double>> linear_in(const Expr& u, const Expr& x);

// A variable no statement can name, for one substitution; nested substitutions get others.
class FreshVariable {
 public:
  FreshVariable();
  ~FreshVariable();
  FreshVariable(const FreshVariable&) = delete;
  FreshVariable& operator=(const FreshVariable&) = delete;
  const Expr& var() const { return var_; }

 private:
  Expr var_;
};

}  // namespace qv
