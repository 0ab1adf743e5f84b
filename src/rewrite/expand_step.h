// The structural expansion step behind the command expand. It builds raw nodes without
// simplifying; like terms are collected by whoever reduces the result.
#pragma once

#include "model/expr.h"

namespace qv {

// Multiplies out products of sums and differences and whole powers (2 and above) of sums and
// differences, through products, sums, differences, equations and function arguments.
Expr expand_step(const Expr& e);

}  // namespace qv
