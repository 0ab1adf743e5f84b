// The power rules as written.

#include <cmath>

#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/reference/literal_simplifier.h"
#include "simplify/relations.h"

namespace qv::reference {

namespace {

using K = ExprKind;

bool positive(Workspace& ws, const Expr& x) { return relation_holds(ws, x, ">", make_int(0)); }
bool negative(Workspace& ws, const Expr& x) { return relation_holds(ws, x, "<", make_int(0)); }

// -inf as the sum, product and power rules build it: mult(-1, inf).
bool is_negative_inf(const Expr& x) {
  return x.is(K::mult) && x.left().is_int(-1) && x.right().is_var("inf");
}

// 0, zero and 1 as base, 0, zero and 1 as exponent; empty when none of them decides.
Expr trivial_power(Workspace& ws, const Expr& a, const Expr& b) {
  if (a.is_int(0)) {
    // 0^(negative even) -> inf
    if (b.is(K::int_) && b.value() < 0 && is_even(b.value())) return make_var("inf");
    if (b.is(K::fract) && b.num() < 0 && is_even(b.num())) return make_var("inf");
    // 0^(negative odd) -> discont
    if (b.is(K::int_) && b.value() < 0 && is_odd(b.value())) return make_var("discont");
    // 0^(positive) -> 0; other exponents leave the power, 0^0 becomes 1 below
    if (positive(ws, b)) return make_int(0);
  }
  if (a.is_var("zero")) {
    // zero^(positive) -> zero
    if (positive(ws, b)) return make_var("zero");
    // zero^(negative) -> inf
    if (negative(ws, b)) return make_var("inf");
  }
  // x^0 -> 1, x^zero -> 1
  if (b.is_int(0) || b.is_var("zero")) return make_int(1);
  // 1^x -> 1
  if (a.is_int(1)) return make_int(1);
  // x^1 -> x
  if (b.is_int(1)) return a;
  return Expr();
}

// Infinite bases and exponents; empty when none of them decides.
Expr infinite_power(Workspace& ws, const Expr& a, const Expr& b) {
  if (a.is_var("inf")) {
    // inf^(complex) -> c_inf
    if (b.is(K::complex)) return make_var("c_inf");
    // inf^(positive) -> inf
    if (positive(ws, b)) return make_var("inf");
    // inf^(negative) -> 0
    if (negative(ws, b)) return make_int(0);
  }
  if (a.is(K::int_) && b.is_var("inf")) {
    double x = a.value();
    // a^inf -> 0 for |a| < 1, inf for a > 1, undefined for a <= -1
    if (std::fabs(x) < 1) return make_int(0);
    if (x > 1) return make_var("inf");
    if (x <= -1) return make_var("undefined");
  }
  if (a.is(K::int_) && is_negative_inf(b)) {
    double x = a.value();
    // a^-inf -> discont for |a| < 1, 0 for a > 1, undefined for a <= -1
    if (std::fabs(x) < 1) return make_var("discont");
    if (x > 1) return make_int(0);
    if (x <= -1) return make_var("undefined");
  }
  // (complex)^inf -> c_inf
  if (a.is(K::complex) && b.is_var("inf")) return make_var("c_inf");
  return Expr();
}

// Equations, sequences and lists as base or exponent; empty for any other operands.
Expr structured_power(Workspace& ws, const Expr& a, const Expr& b) {
  // (a1 = a2)^b -> a1^b = a2^b, the powers left as built
  if (a.is(K::eq)) return make_eq(make_power(a.left(), b), make_power(a.right(), b));
  // a^(b1 = b2) -> a^b1 = a^b2
  if (b.is(K::eq)) return make_eq(make_power(a, b.left()), make_power(a, b.right()));
  if (a.is(K::comma)) {
    // (a1, a2)^(b1, b2) -> a1^b1, a2^b2
    if (b.is(K::comma)) {
      Expr first = raise_power(ws, a.left(), b.left());
      return make_comma(first, raise_power(ws, a.right(), b.right()));
    }
    // (a1, a2)^b -> a1^b, a2^b
    Expr first = raise_power(ws, a.left(), b);
    return make_comma(first, raise_power(ws, a.right(), b));
  }
  // a^(b1, b2) -> a^b1, a^b2
  if (b.is(K::comma)) {
    Expr first = raise_power(ws, a, b.left());
    return make_comma(first, raise_power(ws, a, b.right()));
  }
  // [a]^[b] -> [a^b], [a]^b -> [a^b], a^[b] -> [a^b]
  if (a.is(K::blan) && b.is(K::blan)) return make_blan(raise_power(ws, a.arg(), b.arg()));
  if (a.is(K::blan)) return make_blan(raise_power(ws, a.arg(), b));
  if (b.is(K::blan)) return make_blan(raise_power(ws, a, b.arg()));
  return Expr();
}

}  // namespace

Expr raise_power(Workspace& ws, const Expr& a, const Expr& b) {
  DepthGuard guard;
  if (Expr stored = ws.store.lookup_value(make_power(a, b))) return stored;
  if (a.is_var("undefined") || b.is_var("undefined")) return make_var("undefined");
  if (a.is_var("discont") || b.is_var("discont")) return make_var("discont");
  if (Expr r = trivial_power(ws, a, b)) return r;

  if (a.is_var("e")) {
    // e^ln(x) -> x
    if (b.is(K::f) && b.name() == "ln") return b.arg();
    // e^(p ln(x)) -> x^p
    if (b.is(K::mult) && b.right().is(K::f) && b.right().name() == "ln") {
      return raise_power(ws, b.right().arg(), b.left());
    }
  }
  if (Expr r = infinite_power(ws, a, b)) return r;
  if (a.is_number() && b.is_number()) {
    if (Expr r = number_power(ws, a, b)) return r;
  }

  if (a.is(K::mult)) {
    // (a1 a2)^whole -> a1^whole a2^whole; (a1 a2)^b -> a1^b a2^b when a2 > 0
    if ((b.is(K::int_) && to_whole(b.value())) || positive(ws, a.right())) {
      Expr first = raise_power(ws, a.left(), b);
      return make_mult(first, raise_power(ws, a.right(), b));
    }
  }
  if (a.is(K::power)) {
    // (x^2)^0.5 -> x sign(x)
    if (a.right().is_int(2) && b.is_int(0.5)) {
      return multiply_factors(ws, a.left(), make_f("sign", a.left()));
    }
    // (x^p)^b -> x^(p b); the new power is not simplified again in this pass
    return make_power(a.left(), multiply_factors(ws, a.right(), b));
  }
  if (ws.store.switch_is("expandexp", "on")) {
    // x^(b1 + b2) -> x^b1 x^b2
    if (b.is(K::plus)) return make_mult(make_power(a, b.left()), make_power(a, b.right()));
    // x^(b1 - b2) -> x^b1 / x^b2
    if (b.is(K::minus)) return make_divide(make_power(a, b.left()), make_power(a, b.right()));
  }
  if (Expr r = structured_power(ws, a, b)) return r;
  return make_power(a, b);
}

}  // namespace qv::reference
