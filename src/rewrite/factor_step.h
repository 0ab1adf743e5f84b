// The structural factoring step behind the command factor: it builds raw nodes without
// simplifying; like terms are collected by whoever reduces the result.
#pragma once

#include "model/expr.h"

namespace qv {

// Recognises, at the top of the tree only (or in the argument of a top-level function), the
// square of a sum or difference and a factor common to two terms, in exactly the shapes the
// expansion produces.
Expr factor_step(const Expr& e);

}  // namespace qv
