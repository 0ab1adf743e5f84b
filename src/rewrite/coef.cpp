/*
 * Extracts polynomial coefficients by a derivative-like walk. coef treats k as an atom through
 * sums, differences, products and signs. coefficient_list calls coef for x^4 down to x and reduces
 * each result. It takes the constant term as e minus the rebuilt polynomial.
 */
#include "rewrite/coef.h"

#include <array>
#include <cstddef>

#include "model/chain.h"
#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

Expr coef(const Expr& e, const Expr& k) {
  DepthGuard guard;
  // The base case: k itself has coefficient 1.
  if (expr_same(e, k)) return make_int(1);
  switch (e.kind()) {
    case ExprKind::sign: return make_sign(coef(e.arg(), k));
    case ExprKind::plus: return make_plus(coef(e.left(), k), coef(e.right(), k));
    case ExprKind::minus: return make_minus(coef(e.left(), k), coef(e.right(), k));
    case ExprKind::mult:
      // (u v)' -> u' v + v' u
      return make_plus(make_mult(coef(e.left(), k), e.right()),
                       make_mult(coef(e.right(), k), e.left()));
    default: return make_int(0);
  }
}

Expr coefficient_list(Workspace& ws, const Expr& e, const Expr& x) {
  constexpr std::size_t kDegree = 4;
  // powers[d] is x^d, with x^1 written as x itself.
  std::array<Expr, kDegree + 1> powers;
  for (std::size_t d = 1; d <= kDegree; ++d) {
    powers[d] = d == 1 ? x : make_power(x, make_int(static_cast<double>(d)));
  }

  // coefficients[d] belongs to x^d; the constant term is what the others leave over.
  std::array<Expr, kDegree + 1> coefficients;
  Expr polynomial;
  for (std::size_t d = kDegree; d >= 1; --d) {
    coefficients[d] = reduce(ws, coef(e, powers[d]));
    Expr term = make_mult(coefficients[d], powers[d]);
    polynomial = polynomial ? make_plus(polynomial, term) : term;
  }
  coefficients[0] = reduce(ws, make_minus(e, polynomial));
  // x left in the remainder means e has other terms in x, such as x^5 or sin x, so it is no
  // polynomial of degree at most 4.
  if (!free_of(coefficients[0], x)) return Expr();

  std::vector<Expr> kept;
  // d runs from 4 down to 0, skipping zeros until the first nonzero: 3x + 2 gives 0, 0, 0, 3, 2
  // and keeps 3, 2.
  for (std::size_t d = kDegree + 1; d-- > 0;) {
    if (kept.empty() && coefficients[d].is_int(0)) continue;
    kept.push_back(coefficients[d]);
  }
  if (kept.empty()) return Expr();
  return make_blan(right_nested_chain(kept));
}

}  // namespace qv
