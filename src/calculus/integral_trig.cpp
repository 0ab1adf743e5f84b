/*
 * Integrates two families of trigonometric integrand. trig_power_method rewrites tan, cot, sec and
 * csc as quotients of sin and cos, and reads the result as a constant times sin(u)^m cos(u)^n. It
 * solves that in u with sin_cos_integral and divides by the slope of u. trig_linear_method expands
 * products of sines and cosines of linear arguments into a list of Wave terms with times. It then
 * integrates each term against the other factors: by a closed form when they are an exponential,
 * and by solved_integral otherwise.
 */
#include "calculus/integral_trig.h"

#include <cmath>
#include <string>
#include <vector>

#include "calculus/integral_support.h"
#include "calculus/integral_tools.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

Expr call(const char* name, const Expr& u) { return make_f(name, u); }

// tan(w) -> sin(w)/cos(w), and cot, sec and csc alike.
Expr as_sines_and_cosines(const Expr& e) {
  // Recurses through unary calls and the sign, plus, minus, mult and power kinds; any other kind
  // comes back unchanged.
  DepthGuard guard;
  if (is_unary_call(e)) {
    Expr w = as_sines_and_cosines(e.arg());
    const std::string& n = e.name();
    if (n == "tan") return make_mult(call("sin", w), reciprocal(call("cos", w)));
    if (n == "cot") return make_mult(call("cos", w), reciprocal(call("sin", w)));
    if (n == "sec") return reciprocal(call("cos", w));
    if (n == "csc") return reciprocal(call("sin", w));
    return make_f(n, w);
  }
  switch (e.kind()) {
    case ExprKind::sign: return make_sign(as_sines_and_cosines(e.arg()));
    case ExprKind::plus:
      return make_plus(as_sines_and_cosines(e.left()), as_sines_and_cosines(e.right()));
    case ExprKind::minus:
      return make_minus(as_sines_and_cosines(e.left()), as_sines_and_cosines(e.right()));
    case ExprKind::mult:
      return make_mult(as_sines_and_cosines(e.left()), as_sines_and_cosines(e.right()));
    case ExprKind::power:
      return make_power(as_sines_and_cosines(e.left()), as_sines_and_cosines(e.right()));
    default: return e;
  }
}

// Zero and first powers collapse to 1 and to the base, keeping x^0 and x^1 out of the reduction
// results.
Expr raised(const Expr& b, double k) {
  if (k == 0.0) return make_int(1);
  if (k == 1.0) return b;
  return make_power(b, make_int(k));
}

// n choose k by a running product: binomial(3, 2) goes 1·2/1 = 2, then 2·3/2 = 3.
double binomial(int n, int k) {
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The integral of s^m c^n du, s = sin(u), c = cos(u).
Expr sin_cos_integral(double m, double n, const Expr& s, const Expr& c, const Expr& u) {
  DepthGuard guard;
  // True for positive odd whole k; when both powers are odd, the sine's power is the one used.
  auto odd_positive = [](double k) { return k > 0.0 && std::fmod(k, 2.0) == 1.0; };
  // an odd power of one function: the other one is the new variable w, the even rest a
  // polynomial in w
  if (odd_positive(m) || odd_positive(n)) {
    const bool sine_odd = odd_positive(m);
    const Expr& w = sine_odd ? c : s;
    const double other = sine_odd ? n : m;
    const int k = static_cast<int>(((sine_odd ? m : n) - 1.0) / 2.0);
    std::vector<Expr> terms;
    for (int j = 0; j <= k; ++j) {
      // With m = 2k + 1 and w = cos(u), sin^m du = -(1 - w²)^k dw, so term j is -C(k, j)(-1)^j
      // w^(2j + n + 1)/(2j + n + 1); m = 3, n = 0 gives -cos(u) + cos(u)^3/3. An exponent of 0
      // takes ln|w| instead.
      const double coef = binomial(k, j) * (j % 2 == 0 ? 1.0 : -1.0) * (sine_odd ? -1.0 : 1.0);
      const double e = 2.0 * j + other + 1.0;
      Expr part =
          e == 0.0 ? call("ln", call("abs", w)) : make_mult(exact_number(1.0 / e), raised(w, e));
      terms.push_back(make_mult(exact_number(coef), part));
    }
    return sum_of(terms);
  }
  auto with = [&](const Expr& head, double k, double m2, double n2) {
    Expr tail =
        k == 0.0 ? make_int(0) : make_mult(exact_number(k), sin_cos_integral(m2, n2, s, c, u));
    return make_plus(head, tail);
  };
  // Each reduction step moves one power two steps toward -1 or 0, negative powers first; odd
  // positive powers are taken by the substitution above, so the recursion ends in one of the
  // closed forms below. For m = 2, n = 0 the third step gives -sin(u) cos(u)/2 plus half the
  // integral of 1, that is u.
  if (n < -1.0) {
    Expr head = make_mult(exact_number(-1.0 / (n + 1.0)),
                          make_mult(raised(s, m + 1.0), raised(c, n + 1.0)));
    return with(head, (m + n + 2.0) / (n + 1.0), m, n + 2.0);
  }
  if (m < -1.0) {
    Expr head =
        make_mult(exact_number(1.0 / (m + 1.0)), make_mult(raised(s, m + 1.0), raised(c, n + 1.0)));
    return with(head, (m + n + 2.0) / (m + 1.0), m + 2.0, n);
  }
  if (m > 1.0 && m + n != 0.0) {
    Expr head =
        make_mult(exact_number(-1.0 / (m + n)), make_mult(raised(s, m - 1.0), raised(c, n + 1.0)));
    return with(head, (m - 1.0) / (m + n), m - 2.0, n);
  }
  if (n > 1.0 && m + n != 0.0) {
    Expr head =
        make_mult(exact_number(1.0 / (m + n)), make_mult(raised(s, m + 1.0), raised(c, n - 1.0)));
    return with(head, (n - 1.0) / (m + n), m, n - 2.0);
  }
  if (m == 0.0 && n == 0.0) return u;
  if (m == -1.0 && n == 0.0) {
    return make_sign(call("ln", call("abs", make_plus(call("csc", u), call("cot", u)))));
  }
  if (m == 0.0 && n == -1.0) {
    return call("ln", call("abs", make_plus(call("sec", u), call("tan", u))));
  }
  return call("ln", call("abs", call("tan", u)));  // m = n = -1
}

// f = constant * sin(u)^m * cos(u)^n
struct SinCosPowers {
  // constant gathers the factors free of x; u stays empty until the first sine or cosine is read.
  Expr constant = make_int(1);
  Expr u;
  double m = 0.0;
  double n = 0.0;
};

// Each factor must be free of x or a whole power of sin or cos of one shared argument, and the
// powers add into m and n. Powers that cancel, as in sin(x) sin(x)^-1, leave m = n = 0 and the
// reading fails.
bool read_sin_cos(const Expr& f, const Expr& x, SinCosPowers& out) {
  for (const Expr& factor : factors_of(f)) {
    if (free_of(factor, x)) {
      out.constant = make_mult(out.constant, factor);
      continue;
    }
    Expr core = factor;
    double k = 1.0;
    if (factor.is(ExprKind::power)) {
      auto e = real_of(factor.right());
      if (!e || *e != std::floor(*e)) return false;
      core = factor.left();
      k = *e;
    }
    if (!is_unary_call(core, "sin") && !is_unary_call(core, "cos")) return false;
    if (out.u && !expr_same(out.u, core.arg())) return false;
    out.u = core.arg();
    (core.name() == "sin" ? out.m : out.n) += k;
  }
  return out.u && (out.m != 0.0 || out.n != 0.0);
}

}  // namespace

Expr trig_power_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  SinCosPowers p;
  if (!read_sin_cos(reduce(ws, as_sines_and_cosines(f)), x, p)) return Expr();
  if (std::abs(p.m) > 40.0 || std::abs(p.n) > 40.0) return Expr();
  // The integral is built in u; dividing by the slope of u in x gives the integral in x, and with
  // no slope the method does not apply.
  Expr slope = linear_slope(ws, p.u, x);
  if (!slope) return Expr();
  Expr r = sin_cos_integral(p.m, p.n, call("sin", p.u), call("cos", p.u), p.u);
  return reduce(ws, make_mult(make_mult(p.constant, r), reciprocal(slope)));
}

namespace {

// c sin(a x + b) or c cos(a x + b)
struct Wave {
  double coef;
  bool sine;
  double a;
  double b;
};

// cos(-t) = cos(t), sin(-t) = -sin(t); sin(0) = 0, cos(0) = 1 (a constant term).
void add_wave(std::vector<Wave>& sum, Wave w) {
  // Keeps one form for each argument, a > 0 or a = 0 with b ≥ 0, so waves equal up to sign merge
  // below; exact double comparison decides that equality.
  if (w.a < 0.0 || (w.a == 0.0 && w.b < 0.0)) {
    w.a = -w.a;
    w.b = -w.b;
    if (w.sine) w.coef = -w.coef;
  }
  if (w.a == 0.0 && w.b == 0.0) {
    if (w.sine) return;
  }
  for (Wave& v : sum) {
    if (v.sine == w.sine && v.a == w.a && v.b == w.b) {
      v.coef += w.coef;
      return;
    }
  }
  sum.push_back(w);
}

std::vector<Wave> times(const std::vector<Wave>& sum, bool sine, double a, double b) {
  std::vector<Wave> out;
  for (const Wave& v : sum) {
    // Product to sum, with A the wave's argument and B = a x + b: cos A cos B = (cos(A - B) +
    // cos(A + B))/2, sin A sin B = (cos(A - B) - cos(A + B))/2, sin A cos B = (sin(A + B) + sin(A
    // - B))/2, cos A sin B = (sin(A + B) - sin(A - B))/2.
    const double h = v.coef / 2.0;
    // products of two waves as sums
    if (!v.sine && !sine) {
      add_wave(out, {h, false, v.a - a, v.b - b});
      add_wave(out, {h, false, v.a + a, v.b + b});
    } else if (v.sine && sine) {
      add_wave(out, {h, false, v.a - a, v.b - b});
      add_wave(out, {-h, false, v.a + a, v.b + b});
    } else if (v.sine) {
      add_wave(out, {h, true, v.a + a, v.b + b});
      add_wave(out, {h, true, v.a - a, v.b - b});
    } else {
      add_wave(out, {h, true, v.a + a, v.b + b});
      add_wave(out, {-h, true, v.a - a, v.b - b});
    }
  }
  return out;
}

Expr wave_tree(const Wave& w, const Expr& x) {
  if (w.a == 0.0 && w.b == 0.0) return make_int(1);
  Expr t = make_plus(make_mult(exact_number(w.a), x), exact_number(w.b));
  return call(w.sine ? "sin" : "cos", t);
}

}  // namespace

Expr trig_linear_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  // Starts as the constant 1. Multiplying in sin(x) gives 1/2 sin(x) - 1/2 sin(-x), which add_wave
  // merges into sin(x); a second sin(x) gives 1/2 - 1/2 cos(2 x).
  std::vector<Wave> sum{{1.0, false, 0.0, 0.0}};
  std::vector<Expr> rest;
  int degree = 0;
  for (const Expr& factor : factors_of(reduce(ws, as_sines_and_cosines(f)))) {
    Expr core = factor;
    double k = 1.0;
    if (factor.is(ExprKind::power)) {
      auto e = real_of(factor.right());
      // Only whole powers from 1 to 8 are expanded; any other power goes to rest as a whole.
      if (e && *e == std::floor(*e) && *e > 0.0 && *e <= 8.0) {
        core = factor.left();
        k = *e;
      }
    }
    auto l = (is_unary_call(core, "sin") || is_unary_call(core, "cos")) ? linear_in(core.arg(), x)
                                                                        : std::nullopt;
    if (!l) {
      rest.push_back(factor);
      continue;
    }
    for (int j = 0; j < static_cast<int>(k); ++j) {
      sum = times(sum, core.name() == "sin", l->first, l->second);
      ++degree;
    }
  }
  if (degree == 0) return Expr();
  Expr p = reduce(ws, product_of(rest));
  // e^(q x + r): the closed forms of e^(q x + r) sin(a x + b) and cos(a x + b)
  std::optional<std::pair<double, double>> exp_slope;
  if (p.is(ExprKind::power) && p.left().is_var("e")) exp_slope = linear_in(p.right(), x);
  // A single sine or cosine with no exponential factor is not handled here.
  if (degree < 2 && !exp_slope) return Expr();
  std::vector<Expr> integrals;
  for (const Wave& w : sum) {
    if (w.coef == 0.0) continue;
    Expr wave = wave_tree(w, x);
    Expr r;
    // With p = e^(q x + r), the integral of p sin t is p (q sin t - a cos t)/(q² + a²), and that
    // of p cos t is p (q cos t + a sin t)/(q² + a²). The constant wave has no argument and goes
    // the general way.
    if (exp_slope && w.a != 0.0) {
      const double q = exp_slope->first;
      const double d = q * q + w.a * w.a;
      Expr t = wave.arg();
      Expr s = call("sin", t);
      Expr c = call("cos", t);
      Expr inner = w.sine
                       ? make_minus(make_mult(exact_number(q), s), make_mult(exact_number(w.a), c))
                       : make_plus(make_mult(exact_number(q), c), make_mult(exact_number(w.a), s));
      r = make_mult(make_mult(p, inner), exact_number(1.0 / d));
    } else {
      // One term that full integration cannot solve makes the whole method give nothing.
      r = solved_integral(ws, reduce(ws, make_mult(p, wave)), x);
      if (!r) return Expr();
    }
    integrals.push_back(make_mult(exact_number(w.coef), r));
  }
  return reduce(ws, sum_of(integrals));
}

}  // namespace qv
