// Kernel polynomials back as expression trees: the one conversion out. The trees are raw sums
// of products and powers, to be simplified by the caller. Numbers become int and fract nodes;
// a coefficient that no pair of doubles holds exactly becomes its nearest double, as the
// system's own arithmetic would round it.
#pragma once

#include <vector>

#include "model/expr.h"
#include "poly/flint_handles.h"

namespace qv {

Expr number_tree(const poly::Rational& q);

// The polynomial in the variables of its ring, named by `variables` in ring order.
Expr polynomial_tree(const poly::MPoly& p, const std::vector<Expr>& variables);

// The polynomial in the variable x.
Expr polynomial_tree(const poly::RatPoly& p, const Expr& x);
Expr polynomial_tree(const poly::IntPoly& p, const Expr& x);

}  // namespace qv
