#include "calculus/integral.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "calculus/derivative.h"
#include "calculus/integral_product.h"
#include "calculus/integral_support.h"
#include "calculus/integral_tools.h"
#include "rewrite/coef.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

bool holds_integral(const Expr& e) {
  DepthGuard guard;
  if (!e) return false;
  if (e.is(ExprKind::f) && e.name() == "inte") return true;
  switch (e.kind()) {
    case ExprKind::var:
    case ExprKind::pattern:
    case ExprKind::string:
    case ExprKind::integ:
    case ExprKind::int_:
    case ExprKind::fract:
    case ExprKind::complex:
    case ExprKind::poly: return false;
    default:
      return holds_integral(e.left()) ||
             (has_field(e.kind(), ExprField::right) && holds_integral(e.right()));
  }
}

namespace {

bool is_e(const Expr& e) { return e.is_var("e"); }

Expr inte_call(const Expr& e, const Expr& x) { return make_f("inte", make_comma(e, x)); }

// A library rule inte(K, p_) := body applies when E, with x written as p_, is its key.
Expr library_rule(Workspace& ws, const Expr& e, const Expr& x) {
  std::set<std::string> tried;
  for (const auto* entry : ws.store.getvar.function_entries("inte")) {
    const Expr& arg = entry->key.arg();
    if (!arg.is(ExprKind::comma) || arg.left().is(ExprKind::comma) ||
        !arg.right().is(ExprKind::pattern)) {
      continue;
    }
    const std::string& name = arg.right().name();
    if (!tried.insert(name).second) continue;
    Expr pattern = make_pattern(name);
    Expr key = substitute(ws, {x}, {pattern}, e);
    if (!key) continue;
    if (Expr value = ws.store.lookup_value(inte_call(key, pattern))) {
      return substitute(ws, {make_var(name)}, {x}, value);
    }
  }
  return Expr();
}

// u^k with an int k: k; none otherwise.
std::optional<double> int_exponent(const Expr& e) {
  return e.is(ExprKind::power) ? int_value(e.right()) : std::nullopt;
}

// Rules for powers: |u|^n, ln(u)^v, 1/u, quadratics, u^n and the exponentials.
Expr power_integral(Workspace& ws, const Expr& e, const Expr& x) {
  const Expr& base = e.left();
  const Expr& exponent = e.right();
  const auto n = int_value(exponent);

  // |u|^n -> u |u|^n / ((n + 1) u')
  if (is_unary_call(base, "abs") && n) {
    // 1/|u| has no antiderivative of this shape (the formula divides by n + 1 = 0).
    if (*n == -1.0) return inte_call(e, x);
    if (Expr slope = linear_slope(ws, base.arg(), x)) {
      return make_mult(make_mult(make_mult(make_fract(1.0, *n + 1.0), base.arg()), e),
                       reciprocal(slope));
    }
  }
  // ln(u)^v -> li(v, u) / u'
  if (is_unary_call(base, "ln") && free_of(exponent, x)) {
    if (Expr slope = linear_slope(ws, base.arg(), x)) {
      return make_mult(make_f("li", make_comma(exponent, base.arg())), reciprocal(slope));
    }
  }
  if (n && *n == -1.0) {
    // 1/u -> ln(u sign(u)) / u'
    if (Expr slope = linear_slope(ws, base, x)) {
      return make_mult(make_f("ln", make_mult(base, make_f("sign", base))), reciprocal(slope));
    }
    if (auto q = quadratic_in(ws, base, x)) return reciprocal_quadratic_integral(*q, x);
  }
  // u^N -> u^(1 + N) / (u' (1 + N))
  if (is_constant(ws, exponent, x)) {
    if (Expr slope = linear_slope(ws, base, x)) {
      Expr raised = make_plus(make_int(1), exponent);
      return make_mult(make_power(base, raised), reciprocal(make_mult(slope, raised)));
    }
  }
  if (!is_e(base)) return Expr();

  // e^(a x^2) -> sqrt(pi)/2 erf(sqrt(-a) x) (-a)^-1/2
  Expr a = reduce(ws, coef(exponent, make_power(x, make_int(2))));
  if (!a.is_int(0) && free_of(a, x) &&
      reduce_matches(ws, make_minus(exponent, make_mult(a, make_power(x, make_int(2)))),
                     make_int(0))) {
    Expr half_root_pi = make_mult(make_fract(1.0, 2.0), make_f("sqrt", make_var("pi")));
    Expr erf = make_f("erf", make_mult(make_f("sqrt", make_sign(a)), x));
    return make_mult(make_mult(half_root_pi, erf), make_power(make_sign(a), make_int(-0.5)));
  }
  // e^-(u^k) -> gamma((1 - k)/k, u^k) / (k u'), and e^(u^k) with ei
  const bool negated = exponent.is(ExprKind::sign);
  const Expr& inner = negated ? exponent.arg() : exponent;
  if (auto k = int_exponent(inner); k && *k != 0.0) {
    if (Expr slope = linear_slope(ws, inner.left(), x)) {
      Expr special = make_f(negated ? "gamma" : "ei", make_comma(make_fract(1.0 - *k, *k), inner));
      return make_mult(make_mult(make_fract(1.0, *k), reciprocal(slope)), special);
    }
  }
  // e^u -> e^u / u'
  if (Expr slope = linear_slope(ws, exponent, x)) return make_mult(e, reciprocal(slope));
  return Expr();
}

// The numeric value of e at u = 1/2 (inside the domains of the inverse functions).
std::optional<double> value_at_half(Workspace& ws, const Expr& e, const Expr& u) {
  Expr at = substitute(ws, {u}, {make_int(0.5)}, e);
  if (!at) return std::nullopt;
  Expr v = reduce(ws, at);
  if (v.is(ExprKind::int_)) return v.value();
  if (v.is(ExprKind::fract) && v.den() != 0.0) return v.num() / v.den();
  return std::nullopt;
}

// Switches numeric on while it lives and puts back whatever the store held.
class NumericOn {
 public:
  explicit NumericOn(Workspace& ws) : ws_(ws), saved_(ws.store.system_value("numeric")) {
    ws_.store.set_system_value("numeric", make_var("on"));
  }
  ~NumericOn() {
    if (saved_) {
      ws_.store.set_system_value("numeric", saved_);
    } else {
      ws_.store.getvar.remove(make_var("numeric"));
    }
  }
  NumericOn(const NumericOn&) = delete;
  NumericOn& operator=(const NumericOn&) = delete;

 private:
  Workspace& ws_;
  Expr saved_;
};

// j and g have the same derivative; they are the same function when they meet at a point.
bool agree_at_a_point(Workspace& ws, const Expr& j, const Expr& g, const Expr& u) {
  NumericOn numeric(ws);
  auto a = value_at_half(ws, j, u);
  auto b = value_at_half(ws, g, u);
  return a && b && std::isfinite(*a) && std::abs(*a - *b) <= 1e-9 * (1.0 + std::abs(*b));
}

// Rules for a call: ln(u), a call that is its own derivative, and g(u) of one argument.
Expr call_integral(Workspace& ws, const Expr& e, const Expr& x) {
  const Expr& u = e.arg();
  // ln(u) -> x ln(u) - integral of x u'/u
  if (is_unary_call(e, "ln") && !u.is(ExprKind::f)) {
    if (Expr du = derivative(ws, u, x)) {
      return make_minus(make_mult(x, e),
                        integral(ws, reduce(ws, make_mult(make_divide(x, u), du)), x));
    }
  }
  Expr de = derivative_simplified(ws, e, x);
  // g' = g -> g
  if (de && expr_same(de, e)) return e;
  if (!is_unary_call(e)) return Expr();
  if (expr_same(u, x)) {
    Expr d = derivative_simplified(ws, e, u);
    if (d && is_known(d) && free_of(d, e)) {
      // g = integral of g' in another form, when that integral is found; an integral left
      // unevaluated inside J would only nest the question one level deeper. J may differ from
      // g by a constant, which would add c x to the result, so J must also meet g at a point.
      Expr j = reduce(ws, integral(ws, d, u));
      if (!j.is(ExprKind::comma) && free_of(j, e) && !holds_integral(j) &&
          agree_at_a_point(ws, j, e, u)) {
        return integral(ws, j, u);
      }
      // by parts: u g - integral of u g'
      return make_minus(make_mult(u, e), integral(ws, reduce(ws, make_mult(u, d)), u));
    }
    return Expr();
  }
  // g(u) with u linear -> (integral of g(u) d u) / u'
  if (Expr slope = linear_slope(ws, u, x)) {
    return make_mult(integral(ws, e, u), reciprocal(slope));
  }
  return Expr();
}

Expr integral_by_rules(Workspace& ws, const Expr& e, const Expr& x) {
  auto in = [&](const Expr& u) { return integral(ws, u, x); };
  auto constant = [&](const Expr& u) { return is_constant(ws, u, x); };

  // x -> x^2/2
  if (expr_same(e, x)) return make_mult(make_fract(1.0, 2.0), make_power(e, make_int(2)));
  // d(g, x) -> g
  if (e.is(ExprKind::f) && e.name() == "d") {
    const Expr& arg = e.arg();
    if (arg.is(ExprKind::comma) && expr_same(arg.right(), x)) return arg.left();
  }
  switch (e.kind()) {
    case ExprKind::sign: return make_sign(in(e.arg()));
    case ExprKind::blan: return make_blan(in(e.arg()));
    case ExprKind::comma: return make_comma(in(e.left()), in(e.right()));
    default: break;
  }
  if (e.is(ExprKind::mult)) {
    const Expr& left = e.left();
    const Expr& c = e.right();
    if (left.is(ExprKind::mult)) {
      if (constant(left.left())) return make_mult(in(make_mult(left.right(), c)), left.left());
      if (constant(left.right())) return make_mult(in(make_mult(left.left(), c)), left.right());
    }
    if (constant(left)) return make_mult(in(c), left);
    if (constant(c)) return make_mult(in(left), c);
  }
  if (constant(e)) return make_mult(e, x);
  if (Expr value = library_rule(ws, e, x)) return value;
  if (Expr value = ws.store.lookup_value(inte_call(e, x))) return value;

  if (e.is(ExprKind::power)) {
    if (Expr result = power_integral(ws, e, x)) return result;
  }
  if (e.is(ExprKind::f)) {
    if (Expr result = call_integral(ws, e, x)) return result;
  }
  // linear u -> u^2 / (2 u')
  if (Expr slope = linear_slope(ws, e, x)) {
    return make_mult(make_mult(make_fract(1.0, 2.0), make_power(e, make_int(2))),
                     reciprocal(slope));
  }
  switch (e.kind()) {
    case ExprKind::plus: return make_plus(in(e.left()), in(e.right()));
    case ExprKind::minus: return make_minus(in(e.left()), in(e.right()));
    case ExprKind::mult:
      if (Expr result = product_integral(ws, e.left(), e.right(), x)) return result;
      if (Expr result = product_integral(ws, e.right(), e.left(), x)) return result;
      break;
    default: break;
  }
  return inte_call(e, x);
}

// Far more nested integrals of products than any answer needs.
constexpr std::size_t kMaxOpenProducts = 40;

// The largest product the rules take while the library's methods search.
constexpr std::size_t kMaxSearchNodes = 40;

// How many integrals of products one inte command may try, its sub-problems included. Integration
// by parts branches at every level, and some integrands lead it on through ever new products; the
// budget ends such a search after a fraction of a second with the integral unevaluated.
constexpr long kIntegralBudget = 1500;

// The integrals being computed, innermost last; entered and left with the recursion.
class IntegralsInProgress {
 public:
  IntegralsInProgress(const Expr& e, const Expr& x) {
    hashes_.insert(key_hash(e, x));
    open_.push_back({e, x});
    if (e.is(ExprKind::mult)) ++products_;
  }
  ~IntegralsInProgress() {
    if (open_.back().first.is(ExprKind::mult)) --products_;
    hashes_.erase(hashes_.find(key_hash(open_.back().first, open_.back().second)));
    open_.pop_back();
  }
  IntegralsInProgress(const IntegralsInProgress&) = delete;
  IntegralsInProgress& operator=(const IntegralsInProgress&) = delete;

  // Products open: only the rules for products lead on to new integrands.
  static std::size_t products() { return products_; }

  static bool holds(const Expr& e, const Expr& x) {
    if (hashes_.count(key_hash(e, x)) == 0) return false;
    for (const auto& [open_e, open_x] : open_) {
      if (expr_same(open_e, e) && expr_same(open_x, x)) return true;
    }
    return false;
  }

 private:
  static std::size_t key_hash(const Expr& e, const Expr& x) { return e.hash() * 31u + x.hash(); }

  static inline std::unordered_multiset<std::size_t> hashes_;
  static inline std::vector<std::pair<Expr, Expr>> open_;
  static inline std::size_t products_ = 0;
};

}  // namespace

IntegralBudget::IntegralBudget() {
  if (commands_++ == 0) left_ = kIntegralBudget;
}

IntegralBudget::~IntegralBudget() { --commands_; }

bool IntegralBudget::take() { return commands_ == 0 || left_-- > 0; }

Expr integral(Workspace& ws, const Expr& e, const Expr& x) {
  DepthGuard guard;
  // Integration by parts can come back to an integral it is already working on (x tan(x) turns
  // into x^2/cos(x)^2 and back); that inner integral stays as it is, and the outer one then
  // comes out unevaluated instead of recursing until the stack runs out.
  if (IntegralsInProgress::holds(e, x)) return inte_call(e, x);
  // Integration by parts of a power of a linear function (x^-2 times a function of 1/x) can
  // also lead on to ever new integrals; past this depth the integral stays unevaluated rather
  // than recursing until the stack runs out.
  if (e.is(ExprKind::mult) &&
      (IntegralsInProgress::products() >= kMaxOpenProducts || !IntegralBudget::take() ||
       (MethodSearch::active() && node_count(e) > kMaxSearchNodes))) {
    return inte_call(e, x);
  }
  IntegralsInProgress entered(e, x);
  return integral_by_rules(ws, e, x);
}

Expr integral_command(Workspace& ws, const Expr& arg) {
  IntegralBudget budget;
  if (!arg.is(ExprKind::comma)) return Expr();
  const Expr& e = arg.left();
  const Expr& x = arg.right();
  if (x.is_number()) return Expr();
  // L = R -> integral of L = integral of R + constant
  if (e.is(ExprKind::eq)) {
    return make_eq(integral(ws, e.left(), x),
                   make_plus(integral(ws, e.right(), x), make_var("constant")));
  }
  if (e.is(ExprKind::comma)) return Expr();
  return integral(ws, e, x);
}

}  // namespace qv
