// The structural expansion and factoring steps behind the commands expand and factor. Both
// build raw nodes without simplifying; like terms are collected by whoever reduces the result.
#pragma once

#include "model/expr.h"

namespace qv {

// Multiplies out products of sums and differences and whole powers (2 and above) of sums and
// differences, through products, sums, differences, equations and function arguments.
Expr expand_step(const Expr& e);

// Recognises, at the top of the tree only (or in the argument of a top-level function), the
// square of a sum or difference and a factor common to two terms, in exactly the shapes the
// expansion produces.
Expr factor_step(const Expr& e);

}  // namespace qv
