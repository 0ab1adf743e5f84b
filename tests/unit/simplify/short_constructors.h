// One-letter constructors that keep tables of trees readable.
#pragma once

#include "model/expr.h"

namespace qv::short_constructors {

inline Expr V(const char* name) { return make_var(name); }
inline Expr I(double v) { return make_int(v); }
inline Expr F(double n, double d) { return make_fract(n, d); }
inline Expr C(double re, double im) { return make_complex(re, im); }

}  // namespace qv::short_constructors
