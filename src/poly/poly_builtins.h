// The polynomial kernel as built-in helper functions for the library files: poly_factor,
// poly_quotient, ... compute, and poly_applies("factor", E, x) tells whether they apply, so
// that a library definition can leave the other calls unevaluated:
//   factor(p_, x_) := if(poly_applies("factor", p, x), poly_factor(p, x))
#pragma once

#include <span>

#include "simplify/builtins/builtin_table.h"

namespace qv {

std::span<const Builtin> polynomial_builtins();

}  // namespace qv
