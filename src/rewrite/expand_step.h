// The structural expansion step behind the command expand. It builds raw nodes without
// simplifying; like terms are collected by whoever reduces the result.
#pragma once

#include "model/expr.h"

namespace qv {

// Multiplies out products of sums and differences and whole powers (2 and above) of sums and
// differences, through products, sums, differences, equations and function arguments.
Expr expand_step(const Expr& e);

// Ends the statement with the expression memory's fault when the products expand_step writes a
// whole power n > 2 of a sum out as cannot fit in it.
void check_power_products_fit(double n);

}  // namespace qv
