/*
 * Evaluates definite integrals of E in X from A to B, with the bounds and every sample of E
 * reduced while numeric is on. read_bounds reads and evaluates the four arguments, and quadrature
 * splits [from, to] adaptively, using a 15-point Kronrod sum and its 7-point Gauss subset on each
 * piece. numeric_integral returns that number. definite_integral also tries an antiderivative F
 * from solved_integral and keeps F(b) - F(a) only when it matches the quadrature; otherwise it
 * wraps the number in approx.
 */
#include "calculus/integral_definite.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "calculus/integral_tools.h"
#include "model/chain.h"
#include "rewrite/substitute.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

// numeric switched on while the object lives; the store's entry comes back as it was.
class NumericScope {
 public:
  // The old entry is read before numeric is switched on, so the destructor can restore it, or
  // remove the entry when there was none.
  explicit NumericScope(Workspace& ws) : ws_(ws), saved_(ws.store.system_value("numeric")) {
    ws_.store.set_system_value("numeric", make_var("on"));
  }
  ~NumericScope() {
    if (saved_) {
      ws_.store.set_system_value("numeric", saved_);
    } else {
      ws_.store.getvar.remove(make_var("numeric"));
    }
  }
  NumericScope(const NumericScope&) = delete;
  NumericScope& operator=(const NumericScope&) = delete;

 private:
  Workspace& ws_;
  Expr saved_;
};

// The real value of e at x = t (numeric on); none when it is no finite real.
std::optional<double> value_at(Workspace& ws, const Expr& e, const Expr& x, double t) {
  // Each sample reduces the whole expression at a number, so callers must hold numeric on, as
  // quadrature does.
  Expr v = reduce(ws, substitute(ws, {x}, {make_int(t)}, e));
  auto r = real_of(v);
  if (!r || !std::isfinite(*r)) return std::nullopt;
  return r;
}

// The Gauss-Kronrod pair of 7 and 15 points on [-1, 1] (abscissae and weights of the
// published table).
constexpr std::array<double, 8> kNodes{
    0.991455371120812639, 0.949107912342758525, 0.864864423359769073, 0.741531185599394440,
    0.586087235467691130, 0.405845151377397167, 0.207784955007898468, 0.0};
constexpr std::array<double, 8> kKronrod{
    0.022935322010529225, 0.063092092629978553, 0.104790010322250184, 0.140653259715525919,
    0.169004726639267903, 0.190350578064785410, 0.204432940075298892, 0.209482141084727828};
constexpr std::array<double, 4> kGauss{0.129484966168869693, 0.279705391489276668,
                                       0.381830050505118945, 0.417959183673469388};

struct Quadrature {
  Workspace& ws;
  const Expr& e;
  const Expr& x;
  int evaluations = 0;
};

// The integral over [a, b] and its error estimate; none when a value is missing.
std::optional<std::pair<double, double>> kronrod(Quadrature& q, double a, double b) {
  const double mid = 0.5 * (a + b);
  const double half = 0.5 * (b - a);
  double k = 0.0;
  double g = 0.0;
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    // The centre node 0.0 is sampled once and every other node twice: 7 pairs plus the centre make
    // 15 points.
    const int sides = kNodes[i] == 0.0 ? 1 : 2;
    for (int s = 0; s < sides; ++s) {
      const double t = mid + (s == 0 ? 1.0 : -1.0) * half * kNodes[i];
      auto v = value_at(q.ws, q.e, q.x, t);
      ++q.evaluations;
      if (!v) return std::nullopt;
      k += kKronrod[i] * *v;
      // the Gauss points are every second Kronrod point, the middle one included
      if (i % 2 == 1) g += kGauss[i / 2] * *v;
    }
  }
  // The error estimate is the gap between the Kronrod and Gauss sums, scaled by the half-width.
  return std::pair{k * half, std::abs((k - g) * half)};
}

std::optional<double> adaptive(Quadrature& q, double a, double b, double tolerance, int depth) {
  auto r = kronrod(q, a, b);
  if (!r) return std::nullopt;
  // At the tolerance or the depth limit the piece still fails unless its error is within
  // max(tolerance, 1e-6 |value|); a value of 1000 with error 5e-4 passes.
  if (r->second <= tolerance || depth == 0) {
    return r->second <= std::max(tolerance, 1e-6 * std::abs(r->first)) ? std::optional(r->first)
                                                                       : std::nullopt;
  }
  // Each kronrod call costs 15 evaluations, so this cap ends integrands that keep splitting.
  if (q.evaluations > 200000) return std::nullopt;
  const double mid = 0.5 * (a + b);
  // Halving the tolerance for each half keeps the sum of the accepted errors within the parent's
  // tolerance.
  auto left = adaptive(q, a, mid, tolerance / 2.0, depth - 1);
  if (!left) return std::nullopt;
  auto right = adaptive(q, mid, b, tolerance / 2.0, depth - 1);
  if (!right) return std::nullopt;
  return *left + *right;
}

struct Bounds {
  Expr e;
  Expr x;
  Expr a;
  Expr b;
  double from = 0.0;
  double to = 0.0;
};

std::optional<Bounds> read_bounds(Workspace& ws, const Expr& arg) {
  std::vector<Expr> args = chain_elements(arg);
  // The argument must be the chain E, X, A, B with X a variable.
  if (args.size() != 4 || !args[1].is(ExprKind::var)) return std::nullopt;
  Bounds bounds{args[0], args[1], args[2], args[3]};
  NumericScope numeric(ws);
  auto from = real_of(reduce(ws, bounds.a));
  auto to = real_of(reduce(ws, bounds.b));
  if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to)) return std::nullopt;
  bounds.from = *from;
  bounds.to = *to;
  return bounds;
}

std::optional<double> quadrature(Workspace& ws, const Bounds& b) {
  // Equal bounds give 0 without sampling E.
  if (b.from == b.to) return 0.0;
  NumericScope numeric(ws);
  Quadrature q{ws, b.e, b.x};
  // The tolerance grows with the interval's length: [0, 2] gives 3e-10.
  const double tolerance = 1e-10 * (1.0 + std::abs(b.to - b.from));
  return adaptive(q, b.from, b.to, tolerance, 40);
}

}  // namespace

Expr numeric_integral(Workspace& ws, const Expr& arg) {
  auto bounds = read_bounds(ws, arg);
  if (!bounds) return Expr();
  auto v = quadrature(ws, *bounds);
  return v ? make_int(*v) : Expr();
}

Expr definite_integral(Workspace& ws, const Expr& arg) {
  auto bounds = read_bounds(ws, arg);
  if (!bounds) return Expr();
  auto numeric = quadrature(ws, *bounds);
  if (!numeric) return Expr();
  if (Expr f = solved_integral(ws, bounds->e, bounds->x)) {
    Expr exact = reduce(ws, make_minus(substitute(ws, {bounds->x}, {bounds->b}, f),
                                       substitute(ws, {bounds->x}, {bounds->a}, f)));
    // F(b) - F(a) is the integral only where F is continuous on [a, b]: it must agree with
    // the quadrature.
    std::optional<double> value;
    {
      NumericScope on(ws);
      // The inner scope restores numeric before the exact form is returned, so only this check
      // sees numeric values.
      value = real_of(reduce(ws, exact));
    }
    if (value && std::abs(*value - *numeric) <= 1e-7 * (1.0 + std::abs(*numeric))) return exact;
  }
  // Reached when no F was found or F(b) - F(a) disagrees, as it does when F is discontinuous on
  // [a, b].
  return make_f("approx", make_int(*numeric));
}

}  // namespace qv
