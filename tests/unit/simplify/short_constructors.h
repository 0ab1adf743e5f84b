// Short constructors that keep tables of trees readable.
#pragma once

#include <vector>

#include "model/expr.h"

namespace qv::short_constructors {

inline Expr V(const char* name) { return make_var(name); }
inline Expr I(double v) { return make_int(v); }
inline Expr F(double n, double d) { return make_fract(n, d); }
inline Expr C(double re, double im) { return make_complex(re, im); }

inline Expr plus(const Expr& a, const Expr& b) { return make_plus(a, b); }
inline Expr minus(const Expr& a, const Expr& b) { return make_minus(a, b); }
inline Expr mult(const Expr& a, const Expr& b) { return make_mult(a, b); }
inline Expr divide(const Expr& a, const Expr& b) { return make_divide(a, b); }
inline Expr pow(const Expr& a, const Expr& b) { return make_power(a, b); }
inline Expr fn(const char* name, const Expr& arg) { return make_f(name, arg); }
// -inf as the rules build it: -1 times inf.
inline Expr minus_inf() { return mult(I(-1), V("inf")); }

// The items joined from the left in the order given: join(join(a, b), c).
inline Expr left_nested(Expr (*join)(const Expr&, const Expr&), const std::vector<Expr>& items) {
  Expr chain = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) chain = join(chain, items[i]);
  return chain;
}

}  // namespace qv::short_constructors
