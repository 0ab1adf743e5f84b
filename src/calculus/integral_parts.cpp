#include "calculus/integral_parts.h"

#include <array>
#include <string>
#include <vector>

#include "calculus/derivative.h"
#include "calculus/integral_support.h"
#include "calculus/integral_tools.h"
#include "rewrite/expand_step.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

// The usual order of choosing u: logarithms, inverse functions, algebraic, trigonometric,
// exponential.
enum class Kind { logarithm, inverse, algebraic, trigonometric, exponential, constant };

bool any_of_names(const std::string& n, std::initializer_list<const char*> names) {
  for (const char* m : names) {
    if (n == m) return true;
  }
  return false;
}

Kind kind_of(const Expr& factor, const Expr& x) {
  if (free_of(factor, x)) return Kind::constant;
  const Expr& core = factor.is(ExprKind::power) ? factor.left() : factor;
  if (factor.is(ExprKind::power) && factor.left().is_var("e")) return Kind::exponential;
  if (core.is(ExprKind::f)) {
    const std::string& n = core.name();
    if (n == "ln") return Kind::logarithm;
    if (any_of_names(n, {"asin", "acos", "atan", "acot", "asec", "acsc", "asinh", "acosh", "atanh",
                         "acoth", "asech", "acsch"})) {
      return Kind::inverse;
    }
    if (any_of_names(n, {"sin", "cos", "tan", "sec", "csc", "cot", "sinh", "cosh", "tanh", "sech",
                         "csch", "coth"})) {
      return Kind::trigonometric;
    }
    if (n == "exp") return Kind::exponential;
  }
  // powers and roots of polynomials count as algebraic; anything else comes late
  return polynomial_in(core, x) ? Kind::algebraic : Kind::trigonometric;
}

bool holds_name(const Expr& e, const char* name) {
  if (e.is(ExprKind::f) && e.name() == name) return true;
  switch (e.kind()) {
    case ExprKind::f:
    case ExprKind::sign: return holds_name(e.arg(), name);
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power: return holds_name(e.left(), name) || holds_name(e.right(), name);
    default: return false;
  }
}

// u v - integral of u' v, v the integral of dv; empty when an integral is missing.
Expr by_parts(Workspace& ws, const Expr& u, const Expr& dv, const Expr& x) {
  Expr v = solved_integral(ws, dv, x);
  if (!v) return Expr();
  Expr du = derivative_simplified(ws, u, x);
  if (!du || !is_known(du)) return Expr();
  Expr w = reduce(ws, make_mult(du, v));
  // parts that make the integrand much larger lead nowhere
  if (node_count(w) > 2 * node_count(make_mult(u, dv)) + 12) return Expr();
  Expr rest = solved_integral(ws, w, x);
  if (!rest) return Expr();
  return reduce(ws, make_minus(make_mult(u, v), rest));
}

}  // namespace

Expr parts_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  // Quotients of polynomials are for partial fractions, where parts would only wander; so are
  // the abs and sign that the derivatives of ln|u| bring in.
  if (!split_arguments(arg, f, x) || is_rational_in(f, x) || holds_name(f, "abs") ||
      holds_name(f, "sign")) {
    return Expr();
  }
  std::vector<Expr> factors = factors_of(f);
  constexpr std::array kOrder{Kind::logarithm, Kind::inverse, Kind::algebraic, Kind::trigonometric};
  for (Kind wanted : kOrder) {
    std::vector<Expr> u;
    std::vector<Expr> dv;
    for (const Expr& factor : factors) {
      (kind_of(factor, x) == wanted ? u : dv).push_back(factor);
    }
    if (u.empty()) continue;
    // a lone algebraic or trigonometric factor is no product to split
    if (dv.empty() && (wanted == Kind::algebraic || wanted == Kind::trigonometric)) continue;
    bool dv_depends = false;
    for (const Expr& d : dv) dv_depends = dv_depends || !free_of(d, x);
    if (!dv_depends && wanted == Kind::algebraic) continue;
    if (Expr r = by_parts(ws, product_of(u), product_of(dv), x)) return r;
  }
  return Expr();
}

Expr expansion_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  Expr g = reduce(ws, expand_step(f));
  if (expr_same(g, f)) return Expr();
  std::vector<Expr> terms = terms_of(g);
  if (terms.size() < 2) return Expr();
  std::vector<Expr> integrals;
  for (const Expr& t : terms) {
    Expr r = solved_integral(ws, t, x);
    if (!r) return Expr();
    integrals.push_back(r);
  }
  return reduce(ws, sum_of(integrals));
}

}  // namespace qv
