// The canonical order of the terms of a sum and the factors of a product. term_after is called
// for every comparison while terms are sorted, so it builds nothing.
#include "simplify/term_order.h"

#include "runtime/faults.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

using K = ExprKind;

bool is_exp_base(const Expr& base) { return base.is_var("e"); }

// The order of two nodes that are neither sums nor products.
bool basic_after(const Expr& x, const Expr& y) {
  DepthGuard guard;
  K kx = x.kind();
  K ky = y.kind();
  if (kx == K::int_ && ky == K::int_) return x.value() > y.value();
  if (kx == K::fract && ky == K::fract) return x.num() / x.den() > y.num() / y.den();
  // Names compare byte by byte as unsigned characters; a prefix comes first.
  if (kx == K::var && ky == K::var) return x.name() > y.name();
  if (kx == K::f && ky == K::f) {
    if (x.name() == y.name()) return term_after(x.arg(), y.arg());
    return x.name() > y.name();
  }
  bool xp = kx == K::power;
  bool yp = ky == K::power;
  // x^a after x^b when a is after b: powers of one base stand in ascending exponents
  if (xp && yp && expr_same(x.left(), y.left())) return term_after(x.right(), y.right());
  if (xp && yp && !is_exp_base(x.left()) && !is_exp_base(y.left())) {
    return term_after(x.left(), y.left());
  }
  // b^y after y, as in x e^x
  if (xp && expr_same(x.right(), y)) return true;
  if (yp && expr_same(y.right(), x)) return false;
  // b^y after b
  if (xp && expr_same(x.left(), y)) return true;
  // A power stands where its base would, unless it is an exponential.
  if (xp && !is_exp_base(x.left())) return term_after(x.left(), y);
  if (yp && !is_exp_base(y.left())) return term_after(x, y.left());
  std::optional<int> rx = kind_rank(x);
  std::optional<int> ry = kind_rank(y);
  return rx && ry && *rx > *ry;
}

}  // namespace

std::optional<int> kind_rank(const Expr& e) {
  switch (e.kind()) {
    case K::opl: return 5;
    case K::int_: return 10;
    case K::fract: return 15;
    case K::complex: return 20;
    case K::var: return 30;
    case K::pattern: return 35;
    case K::power: return is_exp_base(e.left()) ? 55 : 50;
    case K::f: return 60;
    case K::blan: return 70;
    case K::index: return 80;
    case K::eq: return 90;
    default: return std::nullopt;
  }
}

bool term_after(const Expr& x, const Expr& y) {
  DepthGuard guard;
  if (expr_same(x, y)) return false;
  // A product is placed by its last factor, a sum by its last term.
  bool xm = x.is(K::mult);
  bool ym = y.is(K::mult);
  if (xm && ym) {
    if (expr_same(x.right(), y.right())) return term_after(x.left(), y.left());
    return term_after(x.right(), y.right());
  }
  if (xm && expr_same(x.right(), y)) return true;
  if (xm) return term_after(x.right(), y);
  if (ym) return term_after(x, y.right());
  bool xs = x.is(K::plus);
  bool ys = y.is(K::plus);
  if (xs && ys) {
    if (expr_same(x.right(), y.right())) return term_after(x.left(), y.left());
    return term_after(x.right(), y.right());
  }
  if (ys) return term_after(x, y.right());
  if (xs && expr_same(x.right(), y)) return true;
  if (xs) return term_after(x.right(), y);
  return basic_after(x, y);
}

}  // namespace qv
