// Sequences as the parser builds them: comma chains nested to the left.
#pragma once

#include <vector>

#include "model/expr.h"

namespace qv {

// The elements of a comma chain in written order, read along its left operands; a node that
// is no comma is a chain of one. A chain nested to the right reads as its first element and
// its rest.
std::vector<Expr> chain_elements(const Expr& chain);

// a, b, c -> comma(a, comma(b, comma(c))): the chains the commands build. A single element
// stands alone. `elements` must not be empty.
Expr right_nested_chain(const std::vector<Expr>& elements);

}  // namespace qv
