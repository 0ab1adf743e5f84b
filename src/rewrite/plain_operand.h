// The operands whose every copy the sum and product rules meet alike, so that the expansions of
// powers of their sums can be collected without building expand_step's tree.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// A symbol or a whole number (not 0, below 2^53 in magnitude) that every copy of the product
// rules meets alike: no special symbol, no random number or screen query (each copy would draw
// its own), no constant that numeric on would turn into a decimal, and not e (the order puts e
// before x but e^2 after x, so the products of e, e^2 and x do not all come out alike).
bool plain_operand(const Workspace& ws, const Expr& e);

// Whether the rules may be read as the sum and product rules alone: no user value stands for a
// sum, product or power.
bool rules_only(const Workspace& ws);

}  // namespace qv
