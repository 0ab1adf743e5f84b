// Lists taken apart and built: the commands term, mult, length and member.
#pragma once

#include <vector>

#include "model/expr.h"

namespace qv {

// The terms of a sum, last written term first, as a list (a difference gives its right
// operand with a sign).
Expr term_list(const Expr& e);

// The factors of a product, last factor first, as a list; empty when e is no product.
Expr factor_list(const Expr& e);

// The number of elements of a list counted along the left operands of its chain; empty when
// `list` is no list.
Expr list_length(const Expr& list);

// Element round(n), counting from 1 along the left operands, as stored; empty when `list` is
// no list, n is no int node or the element does not exist.
Expr list_member(const Expr& list, const Expr& n);

}  // namespace qv
