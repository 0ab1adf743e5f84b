#include "rewrite/factor_step.h"

#include "rewrite/expand_step.h"
#include "runtime/faults.h"

namespace qv {

namespace {

bool is_square(const Expr& e) { return e.is(ExprKind::power) && e.right().is_int(2); }

// (2 y) z, the middle term of an expanded square.
bool is_double_product(const Expr& e) {
  return e.is(ExprKind::mult) && e.left().is(ExprKind::mult) && e.left().left().is_int(2);
}

// a^2 ± (2 a) b + b^2 -> (a ± b)^2, only in exactly this shape and order.
Expr factor_square(const Expr& e) {
  const Expr& head = e.left();
  const Expr& last = e.right();
  if (!(head.is(ExprKind::plus) || head.is(ExprKind::minus)) || !is_square(last)) return Expr();
  const Expr& first = head.left();
  const Expr& middle = head.right();
  if (!is_square(first) || !is_double_product(middle)) return Expr();
  const Expr& a = first.left();
  const Expr& y = middle.left().right();
  const Expr& z = middle.right();
  if (!expr_same(last.left(), z) || !expr_same(y, a)) return Expr();
  Expr base = head.is(ExprKind::plus) ? make_plus(a, z) : make_minus(a, z);
  return make_power(base, make_int(2));
}

// p q ± p s -> p (q ± s);  p q ± r q -> q (p ± r)
Expr factor_common(const Expr& e) {
  const Expr& l = e.left();
  const Expr& r = e.right();
  if (!l.is(ExprKind::mult) || !r.is(ExprKind::mult)) return Expr();
  Expr (*combine)(Expr, Expr) = e.is(ExprKind::plus) ? make_plus : make_minus;
  if (expr_same(r.left(), l.left())) return make_mult(l.left(), combine(l.right(), r.right()));
  if (expr_same(r.right(), l.right())) return make_mult(l.right(), combine(l.left(), r.left()));
  return Expr();
}

}  // namespace

Expr factor_step(const Expr& e) {
  DepthGuard guard;
  if (e.is(ExprKind::plus)) {
    if (Expr square = factor_square(e)) return square;
  }
  if (e.is(ExprKind::plus) || e.is(ExprKind::minus)) {
    if (Expr common = factor_common(e)) return common;
  }
  if (e.is(ExprKind::f)) return make_f(e.name(), factor_step(e.arg()));
  return e;
}

}  // namespace qv
