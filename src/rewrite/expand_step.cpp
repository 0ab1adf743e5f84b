#include "rewrite/expand_step.h"

#include <cmath>

#include "runtime/faults.h"

namespace qv {

namespace {

bool is_sum_or_difference(const Expr& e) { return e.is(ExprKind::plus) || e.is(ExprKind::minus); }

// Rebuilds a sum or difference of the same kind as `like`.
Expr same_kind(const Expr& like, Expr a, Expr b) {
  return like.is(ExprKind::plus) ? make_plus(std::move(a), std::move(b))
                                 : make_minus(std::move(a), std::move(b));
}

// (a ± b)^2 -> a^2 ± (2 a) b + b^2; the square of the second term is left as it is.
Expr expand_square(const Expr& base) {
  const Expr& a = base.left();
  const Expr& b = base.right();
  Expr first = expand_step(make_power(a, make_int(2)));
  Expr middle = expand_step(make_mult(make_mult(make_int(2), a), b));
  return make_plus(same_kind(base, first, middle), make_power(b, make_int(2)));
}

// (a ± b)^n, n > 2 -> (a ± b)^2 (a ± b)^(n-2), expanded; any other exponent is kept.
Expr expand_whole_power(const Expr& e) {
  const Expr& base = e.left();
  double n = e.right().value();
  if (n == 2) return expand_square(base);
  if (!(n > 2)) return e;
  check_power_products_fit(n);
  Expr square = expand_step(make_power(base, make_int(2)));
  Expr rest = expand_step(make_power(base, make_int(n - 2)));
  return expand_step(make_mult(square, rest));
}

Expr expand_product(const Expr& e) {
  const Expr& l = e.left();
  const Expr& r = e.right();
  // (a ± b) c -> a c ± b c
  if (is_sum_or_difference(l)) {
    return same_kind(l, expand_step(make_mult(l.left(), r)), expand_step(make_mult(l.right(), r)));
  }
  // c (a ± b) -> c a ± c b
  if (is_sum_or_difference(r)) {
    return same_kind(r, expand_step(make_mult(l, r.left())), expand_step(make_mult(l, r.right())));
  }
  // The operands are expanded but their results are not distributed against each other.
  return make_mult(expand_step(l), expand_step(r));
}

Expr expand_power(const Expr& e) {
  // x^1 -> x
  if (e.right().is_int(1)) return e.left();
  if (is_sum_or_difference(e.left()) && e.right().is(ExprKind::int_)) return expand_whole_power(e);
  return e;
}

}  // namespace

// The products (a ± b)^n is written out as, at least: the square has three terms, and each
// further square multiplies the count by three. The whole tree is alive at the end, so a power
// whose products cannot fit in the expression memory ends the statement before it starts.
void check_power_products_fit(double n) {
  double squares = std::floor(n / 2);
  check_nodes_fit((n - 2 * squares == 1 ? 2.0 : 1.0) * std::pow(3.0, squares));
}

Expr expand_step(const Expr& e) {
  DepthGuard guard;
  switch (e.kind()) {
    case ExprKind::mult: return expand_product(e);
    case ExprKind::power: return expand_power(e);
    case ExprKind::f: return make_f(e.name(), expand_step(e.arg()));
    case ExprKind::minus: return make_minus(expand_step(e.left()), expand_step(e.right()));
    case ExprKind::plus: return make_plus(expand_step(e.left()), expand_step(e.right()));
    case ExprKind::eq: return make_eq(expand_step(e.left()), expand_step(e.right()));
    default:
      // Signs, quotients, lists, sequences and relations are not entered.
      return e;
  }
}

}  // namespace qv
