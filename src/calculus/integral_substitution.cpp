/*
 * Integrates by change of variable in three ways. Each takes (f, x) through split_arguments,
 * rewrites f dx as h(u) du in a FreshVariable u, and gives up when x survives in h. Otherwise it
 * hands h to integrate_in, which integrates through the registered command and puts the chosen
 * expression of x back for u. substitution_method tries inner expressions g of f as u by dividing
 * by g'; root_substitution_method replaces the roots of one linear radicand by powers of u;
 * exponential_substitution_method turns hyperbolic functions into exponentials and replaces e^(c
 * x) by u. Each returns an empty Expr when it cannot finish.
 */
#include "calculus/integral_substitution.h"

#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "calculus/derivative.h"
#include "calculus/integral_support.h"
#include "calculus/integral_tools.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

// Caps the candidate list; every candidate costs a derivative, two reductions and possibly a
// nested integral, and any found beyond the 16th are dropped.
constexpr std::size_t kMaxCandidates = 16;

bool depends(const Expr& e, const Expr& x) { return !free_of(e, x); }

void add_candidate(std::vector<Expr>& out, const Expr& g, const Expr& x) {
  // u = x would change nothing and an x-free g has derivative 0, so both are skipped, as are
  // duplicates found by the linear scan below and anything past the cap.
  if (!depends(g, x) || expr_same(g, x) || out.size() >= kMaxCandidates) return;
  for (const Expr& c : out) {
    if (expr_same(c, g)) return;
  }
  out.push_back(g);
}

// The inner expressions of f worth trying as u, outer ones first.
void collect_candidates(const Expr& e, const Expr& x, std::vector<Expr>& out) {
  DepthGuard guard;
  if (!depends(e, x)) return;
  switch (e.kind()) {
    // A call and its argument are both candidates, the call first: sin(x^2) gives sin(x^2), then
    // x^2, then whatever lies inside x^2.
    case ExprKind::f:
      add_candidate(out, e, x);
      add_candidate(out, e.arg(), x);
      collect_candidates(e.arg(), x, out);
      return;
    case ExprKind::power: {
      const auto n = real_of(e.right());
      // roots, and e^g whose exponent is itself a candidate
      if (!n || *n != std::floor(*n) || e.left().is_var("e")) add_candidate(out, e, x);
      add_candidate(out, e.left(), x);
      add_candidate(out, e.right(), x);
      collect_candidates(e.left(), x, out);
      collect_candidates(e.right(), x, out);
      return;
    }
    // Negations, sums, products and quotients are never candidates themselves, only the
    // expressions inside them.
    case ExprKind::sign: collect_candidates(e.arg(), x, out); return;
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
      collect_candidates(e.left(), x, out);
      collect_candidates(e.right(), x, out);
      return;
    default: return;
  }
}

// g = a x^k + b: the powers x^(m k) in e become w^m, w = (u - b)/a.
Expr replace_powers(const Expr& e, const Expr& x, double k, const Expr& w) {
  DepthGuard guard;
  // A bare x becomes w only when g is linear (k = 1); for k > 1 it stays x, and the caller then
  // rejects h because x survives.
  if (expr_same(e, x)) return k == 1.0 ? w : e;
  switch (e.kind()) {
    case ExprKind::power: {
      if (expr_same(e.left(), x)) {
        if (auto n = real_of(e.right())) {
          // x^n becomes w^(n/k) only when n/k is whole; with g = x^2 + 1, x^4 becomes w^2 but x^3
          // gives 1.5 and is left as x^3.
          const double m = *n / k;
          if (k == 1.0 || m == std::floor(m)) return make_power(w, exact_number(m));
        }
      }
      return make_power(replace_powers(e.left(), x, k, w), replace_powers(e.right(), x, k, w));
    }
    case ExprKind::f: return make_f(e.name(), replace_powers(e.arg(), x, k, w));
    case ExprKind::sign: return make_sign(replace_powers(e.arg(), x, k, w));
    case ExprKind::plus:
      return make_plus(replace_powers(e.left(), x, k, w), replace_powers(e.right(), x, k, w));
    case ExprKind::minus:
      return make_minus(replace_powers(e.left(), x, k, w), replace_powers(e.right(), x, k, w));
    case ExprKind::mult:
      return make_mult(replace_powers(e.left(), x, k, w), replace_powers(e.right(), x, k, w));
    case ExprKind::comma:
      return make_comma(replace_powers(e.left(), x, k, w), replace_powers(e.right(), x, k, w));
    default: return e;
  }
}

// The three numbers of g = a x^k + b: a the leading coefficient, k the exponent, b the constant
// term.
struct Monomial {
  double a;
  double k;
  double b;
};

// g = a x^k + b with numbers a, b and a whole k > 0.
std::optional<Monomial> monomial_in(const Expr& g, const Expr& x) {
  // Coefficients come lowest degree first, so 3 x^2 + 5 gives {5, 0, 3}. A single coefficient
  // means g is constant, and a non-zero middle entry means more than one power of x; both are
  // rejected. Here the result is a = 3, k = 2, b = 5.
  auto c = polynomial_in(g, x, 12);
  if (!c || c->size() < 2) return std::nullopt;
  for (std::size_t i = 1; i + 1 < c->size(); ++i) {
    if ((*c)[i] != 0.0) return std::nullopt;
  }
  return Monomial{c->back(), static_cast<double>(c->size() - 1), (*c)[0]};
}

// The integral of h(u) du with u = g(x) put back; empty when h has no integral.
Expr integrate_in(Workspace& ws, const Expr& h, const Expr& u, const Expr& g) {
  // solved_integral gives an empty Expr when the integral of h stays unresolved, so the caller can
  // move on to its next candidate.
  Expr r = solved_integral(ws, h, u);
  if (!r) return Expr();
  return reduce(ws, substitute(ws, {u}, {g}, r));
}

}  // namespace

Expr substitution_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  std::vector<Expr> candidates;
  collect_candidates(f, x, candidates);
  // The size of the original integrand, the yardstick for rejecting substitutions that grow it.
  const std::size_t size = node_count(f);
  for (const Expr& g : candidates) {
    Expr dg = derivative_simplified(ws, g, x);
    // An unevaluated d(...) or inte(...) derivative could not be divided out, and g' = 0 would
    // divide by zero.
    if (!dg || dg.is_int(0) || !is_known(dg)) continue;
    // Dividing by g' makes h du equal f dx. With f = sin(x)^2 cos(x) and g = sin(x): g' = cos(x),
    // q = sin(x)^2, and the next line gives h = u^2.
    Expr q = reduce(ws, make_mult(f, reciprocal(dg)));
    FreshVariable u;
    Expr h = reduce(ws, substitute(ws, {g}, {u.var()}, q));
    // x left in h can still be removed when g is a monomial a x^k + b, by writing the leftover
    // powers of x through w = (u - b)/a.
    if (depends(h, x)) {
      auto m = monomial_in(g, x);
      if (!m) continue;
      Expr w = make_mult(make_minus(u.var(), exact_number(m->b)), exact_number(1.0 / m->a));
      h = reduce(ws, replace_powers(h, x, m->k, w));
      if (depends(h, x)) continue;
    }
    // u must make the integrand simpler, or the search would wander
    if (node_count(h) > size + 4 || expr_same(h, f)) continue;
    // The first candidate whose integral resolves wins; the later ones are not tried.
    if (Expr r = integrate_in(ws, h, u.var(), g)) return r;
  }
  return Expr();
}

namespace {

// Every power of e's linear radicand L = a x + b with an exponent that is not whole: the
// denominators of the exponents; none when f holds roots of different radicands.
bool collect_roots(const Expr& e, const Expr& x, Expr& radicand, std::vector<double>& dens) {
  DepthGuard guard;
  if (!depends(e, x)) return true;
  if (e.is(ExprKind::power)) {
    auto n = real_of(e.right());
    if (n && *n != std::floor(*n) && depends(e.left(), x)) {
      Expr q = exact_number(*n);
      // exact_number yields a fract only for a rational exponent with denominator up to 10000, so
      // other exponents and non-linear radicands such as (x^2 + 1)^(1/2) end the search.
      if (!q.is(ExprKind::fract) || !linear_in(e.left(), x)) return false;
      if (radicand && !expr_same(radicand, e.left())) return false;
      radicand = e.left();
      // Only the denominator matters for choosing u: x^(2/3) gives 3 and x^(-1/2) gives 2.
      dens.push_back(std::abs(q.den()));
      return true;
    }
  }
  switch (e.kind()) {
    case ExprKind::f:
    case ExprKind::sign: return collect_roots(e.arg(), x, radicand, dens);
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    // Reached for powers with a whole exponent or an x-free base, whose parts may still hold
    // roots.
    case ExprKind::power:
      return collect_roots(e.left(), x, radicand, dens) &&
             collect_roots(e.right(), x, radicand, dens);
    // A bare x is accepted here; it is replaced through x = (u^q - b)/a afterwards.
    default: return true;
  }
}

// L^r -> u^(r q)
Expr replace_roots(const Expr& e, const Expr& radicand, double q, const Expr& u) {
  DepthGuard guard;
  if (e.is(ExprKind::power) && expr_same(e.left(), radicand)) {
    // Every numeric power of the radicand is rewritten, whole ones included, since L = u^q. With q
    // = 6, L^(1/2) becomes u^3 and L^(1/3) becomes u^2.
    if (auto n = real_of(e.right())) return make_power(u, exact_number(*n * q));
  }
  switch (e.kind()) {
    case ExprKind::f: return make_f(e.name(), replace_roots(e.arg(), radicand, q, u));
    case ExprKind::sign: return make_sign(replace_roots(e.arg(), radicand, q, u));
    case ExprKind::plus:
      return make_plus(replace_roots(e.left(), radicand, q, u),
                       replace_roots(e.right(), radicand, q, u));
    case ExprKind::minus:
      return make_minus(replace_roots(e.left(), radicand, q, u),
                        replace_roots(e.right(), radicand, q, u));
    case ExprKind::mult:
      return make_mult(replace_roots(e.left(), radicand, q, u),
                       replace_roots(e.right(), radicand, q, u));
    case ExprKind::power:
      return make_power(replace_roots(e.left(), radicand, q, u),
                        replace_roots(e.right(), radicand, q, u));
    default: return e;
  }
}

}  // namespace

Expr root_substitution_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  Expr radicand;
  std::vector<double> dens;
  if (!collect_roots(f, x, radicand, dens) || !radicand) return Expr();
  long q = 1;
  // One u must serve every root, so q is the lcm of the denominators: a square root and a cube
  // root give q = 6.
  for (double d : dens) q = std::lcm(q, static_cast<long>(d));
  // A larger q would leave powers of u too high for the rational methods to handle.
  if (q > 12) return Expr();
  // collect_roots already checked that the radicand is linear, so this value is present.
  auto [a, b] = *linear_in(radicand, x);
  const double qd = static_cast<double>(q);
  FreshVariable u;
  // x = (u^q - b)/a, dx = q u^(q - 1)/a du
  Expr x_of_u = make_mult(make_minus(make_power(u.var(), make_int(qd)), exact_number(b)),
                          exact_number(1 / a));
  // The roots are replaced before x is substituted; substituting first would change the radicand
  // so expr_same no longer matches it.
  Expr g = replace_roots(f, radicand, qd, u.var());
  g = substitute(ws, {x}, {x_of_u}, g);
  // Multiplies by dx/du = q u^(q-1)/a. For sqrt(x)/(x + 1): q = 2, a = 1, b = 0, so u/(u^2 + 1)
  // times 2 u gives 2 u^2/(u^2 + 1).
  Expr h = reduce(
      ws, make_mult(make_mult(g, make_power(u.var(), make_int(qd - 1.0))), exact_number(qd / a)));
  if (depends(h, x)) return Expr();
  // u is put back as L^(1/q), the root the substitution started from.
  return integrate_in(ws, h, u.var(), make_power(radicand, exact_number(1.0 / qd)));
}

namespace {

// sinh(w) -> (e^w - e^-w)/2 and the other hyperbolic functions alike.
Expr hyperbolic_as_exponentials(const Expr& e) {
  DepthGuard guard;
  // The argument is converted before the name is checked, so sinh(cosh(x)) is rewritten at both
  // levels; other names keep their converted argument.
  if (is_unary_call(e)) {
    Expr w = hyperbolic_as_exponentials(e.arg());
    Expr p = make_power(make_var("e"), w);
    Expr m = make_power(make_var("e"), make_sign(w));
    const std::string& n = e.name();
    if (n == "sinh") return make_mult(make_fract(1, 2), make_minus(p, m));
    if (n == "cosh") return make_mult(make_fract(1, 2), make_plus(p, m));
    if (n == "tanh") return make_divide(make_minus(p, m), make_plus(p, m));
    if (n == "coth") return make_divide(make_plus(p, m), make_minus(p, m));
    if (n == "sech") return make_divide(make_int(2), make_plus(p, m));
    if (n == "csch") return make_divide(make_int(2), make_minus(p, m));
    if (n == "exp") return p;
    return make_f(n, w);
  }
  switch (e.kind()) {
    case ExprKind::sign: return make_sign(hyperbolic_as_exponentials(e.arg()));
    case ExprKind::plus:
      return make_plus(hyperbolic_as_exponentials(e.left()), hyperbolic_as_exponentials(e.right()));
    case ExprKind::minus:
      return make_minus(hyperbolic_as_exponentials(e.left()),
                        hyperbolic_as_exponentials(e.right()));
    case ExprKind::mult:
      return make_mult(hyperbolic_as_exponentials(e.left()), hyperbolic_as_exponentials(e.right()));
    case ExprKind::power:
      return make_power(hyperbolic_as_exponentials(e.left()),
                        hyperbolic_as_exponentials(e.right()));
    default: return e;
  }
}

// The slopes c of every e^(c x + d) in e; false when x occurs elsewhere.
bool collect_exponents(const Expr& e, const Expr& x, std::vector<double>& slopes) {
  DepthGuard guard;
  // Parts free of x are accepted as they stand, whatever their kind.
  if (!depends(e, x)) return true;
  if (e.is(ExprKind::power) && e.left().is_var("e")) {
    auto l = linear_in(e.right(), x);
    // An exponent that is not linear in x, such as e^(x^2), rules the method out.
    if (!l) return false;
    slopes.push_back(l->first);
    return true;
  }
  switch (e.kind()) {
    case ExprKind::f:
    case ExprKind::sign: return collect_exponents(e.arg(), x, slopes);
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power:
      return collect_exponents(e.left(), x, slopes) && collect_exponents(e.right(), x, slopes);
    // Any other dependence on x, a bare x included, means f is not a function of exponentials
    // alone.
    default: return false;
  }
}

// e^(c_i x + d) -> e^d u^(c_i/c)
Expr replace_exponentials(Workspace& ws, const Expr& e, const Expr& x, double c, const Expr& u) {
  DepthGuard guard;
  if (e.is(ExprKind::power) && e.left().is_var("e")) {
    if (auto l = linear_in(e.right(), x)) {
      // The rest d is the exponent minus c_i x. With c = 1, e^(2 x + 3) becomes e^3 u^2.
      Expr rest = reduce(ws, make_minus(e.right(), make_mult(exact_number(l->first), x)));
      return make_mult(make_power(make_var("e"), rest), make_power(u, exact_number(l->first / c)));
    }
  }
  switch (e.kind()) {
    case ExprKind::f: return make_f(e.name(), replace_exponentials(ws, e.arg(), x, c, u));
    case ExprKind::sign: return make_sign(replace_exponentials(ws, e.arg(), x, c, u));
    case ExprKind::plus:
      return make_plus(replace_exponentials(ws, e.left(), x, c, u),
                       replace_exponentials(ws, e.right(), x, c, u));
    case ExprKind::minus:
      return make_minus(replace_exponentials(ws, e.left(), x, c, u),
                        replace_exponentials(ws, e.right(), x, c, u));
    case ExprKind::mult:
      return make_mult(replace_exponentials(ws, e.left(), x, c, u),
                       replace_exponentials(ws, e.right(), x, c, u));
    case ExprKind::power:
      return make_power(replace_exponentials(ws, e.left(), x, c, u),
                        replace_exponentials(ws, e.right(), x, c, u));
    default: return e;
  }
}

}  // namespace

Expr exponential_substitution_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  Expr g = reduce(ws, hyperbolic_as_exponentials(f));
  std::vector<double> slopes;
  if (!collect_exponents(g, x, slopes) || slopes.empty()) return Expr();
  // the common step c: the smallest slope in size that divides all others
  double c = slopes.front();
  for (double s : slopes) {
    if (std::abs(s) < std::abs(c)) c = s;
  }
  c = std::abs(c);
  for (double s : slopes) {
    if (s / c != std::floor(s / c)) return Expr();
  }
  FreshVariable u;
  // du = c u dx, so dx = du/(c u). For 1/(1 + e^x), c = 1 gives h = 1/((1 + u) u).
  Expr h = reduce(ws, make_mult(replace_exponentials(ws, g, x, c, u.var()),
                                make_power(make_mult(exact_number(c), u.var()), make_int(-1))));
  if (depends(h, x)) return Expr();
  Expr ecx = make_power(make_var("e"), make_mult(exact_number(c), x));
  return integrate_in(ws, h, u.var(), ecx);
}

}  // namespace qv
