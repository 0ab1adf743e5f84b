/*
 * Integrates two families of algebraic integrands using floating-point polynomial algebra on
 * Coefficients vectors, where entry i is the coefficient of x^i. radical_method reads a polynomial
 * times one half-integer power of a quadratic, and possibly one negative whole power of a linear
 * factor. It solves for R and lambda in P/sqrt(Q) = (R sqrt(Q))' + lambda/sqrt(Q) by least
 * squares, and handles the linear factor by substituting x = r + 1/t. quadratic_method takes a
 * polynomial over a whole power of a quadratic or an even quartic, divides first when the
 * numerator is too high, then applies closed forms and reduction formulas.
 */
#include "calculus/integral_radicals.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "calculus/integral_support.h"
#include "calculus/integral_tools.h"
#include "rewrite/expand_step.h"
#include "rewrite/substitute.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

// Polynomial product by convolution: {1, 1} times {1, 1} gives {1, 2, 1}, that is (1 + x)^2. Both
// inputs must be non-empty for the result size to make sense.
Coefficients times(const Coefficients& a, const Coefficients& b) {
  Coefficients c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  }
  return c;
}

// Term-by-term derivative: {c, b, a} becomes {b, 2a}. A constant or empty polynomial gives {0}
// rather than an empty vector, so later products still see one coefficient.
Coefficients derivative_of(const Coefficients& a) {
  if (a.size() < 2) return {0.0};
  Coefficients d(a.size() - 1);
  for (std::size_t i = 1; i < a.size(); ++i) d[i - 1] = a[i] * static_cast<double>(i);
  return d;
}

// Reading past the end gives zero, so polynomials of different lengths can be combined row by row
// without padding.
double at(const Coefficients& a, std::size_t i) { return i < a.size() ? a[i] : 0.0; }

// sqrt(v) for v > 0: a number when v is the square of a small fraction, else v^(1/2).
Expr exact_sqrt(double v) {
  // Tries three forms in turn: a fraction whose square gives back v exactly, then a whole root
  // such as 3 for v = 9, and otherwise the symbolic power, e.g. 2^(1/2) for v = 2.
  Expr root = exact_number(std::sqrt(v));
  if (auto r = real_of(root); r && *r * *r == v && root.is(ExprKind::fract)) return root;
  if (std::sqrt(v) == std::floor(std::sqrt(v))) return make_int(std::sqrt(v));
  return make_power(exact_number(v), make_fract(1, 2));
}

// The least-squares solution of M y = rhs; none when it leaves a residual.
std::optional<std::vector<double>> solve(std::vector<std::vector<double>> m,
                                         std::vector<double> rhs) {
  const std::size_t rows = m.size();
  const std::size_t cols = m.empty() ? 0 : m[0].size();
  // normal equations
  std::vector<std::vector<double>> n(cols, std::vector<double>(cols + 1, 0.0));
  // The augmented cols by cols+1 matrix is reduced by Gauss-Jordan elimination with partial
  // pivoting.
  for (std::size_t i = 0; i < cols; ++i) {
    for (std::size_t j = 0; j < cols; ++j) {
      for (std::size_t r = 0; r < rows; ++r) n[i][j] += m[r][i] * m[r][j];
    }
    for (std::size_t r = 0; r < rows; ++r) n[i][cols] += m[r][i] * rhs[r];
  }
  for (std::size_t c = 0; c < cols; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < cols; ++r) {
      if (std::abs(n[r][c]) > std::abs(n[pivot][c])) pivot = r;
    }
    // A pivot below 1e-12 means the columns are dependent, so no unique solution exists and the
    // solve gives up.
    if (std::abs(n[pivot][c]) < 1e-12) return std::nullopt;
    std::swap(n[c], n[pivot]);
    for (std::size_t r = 0; r < cols; ++r) {
      if (r == c) continue;
      const double k = n[r][c] / n[c][c];
      for (std::size_t j = c; j <= cols; ++j) n[r][j] -= k * n[c][j];
    }
  }
  std::vector<double> y(cols);
  for (std::size_t c = 0; c < cols; ++c) y[c] = n[c][cols] / n[c][c];
  // The systems built here have more rows than unknowns. The normal-equation answer counts only if
  // it meets every original row to a relative 1e-9; otherwise the ansatz does not fit.
  for (std::size_t r = 0; r < rows; ++r) {
    double s = 0.0;
    for (std::size_t c = 0; c < cols; ++c) s += m[r][c] * y[c];
    if (std::abs(s - rhs[r]) > 1e-9 * (1.0 + std::abs(rhs[r]))) return std::nullopt;
  }
  // computed coefficients are fractions; round away the last bits
  for (double& v : y) {
    Expr e = exact_number(v);
    // A value that exact_number does not already make a fraction is snapped to the first p/q with
    // q up to 2000 within a relative 1e-11. For example, 0.33333333333334 becomes 1/3.
    for (double q = 1.0; q <= 2000.0 && !e.is(ExprKind::fract); q += 1.0) {
      const double p = std::round(v * q);
      if (std::abs(p / q - v) <= 1e-11 * (1.0 + std::abs(v))) {
        v = p / q;
        break;
      }
    }
  }
  return y;
}

// The integral of 1/sqrt(a x^2 + b x + c) in a form valid wherever the root is real.
Expr reciprocal_root_integral(const Coefficients& q, const Expr& root, const Expr& x) {
  // q holds c, b, a, and d = b^2 - 4ac picks the form. For a > 0 it is asinh when Q has no real
  // zero and ln when it has two; for a < 0 with two zeros it is asin. Example: x^2 + 1 gives d =
  // -4 and asinh(2x/2)/1.
  const double a = q[2];
  const double b = q[1];
  const double c = q[0];
  const double d = b * b - 4.0 * a * c;
  Expr linear = make_plus(make_mult(exact_number(2.0 * a), x), exact_number(b));
  if (a > 0.0 && d < 0.0) {
    return make_mult(make_f("asinh", make_mult(linear, make_power(exact_sqrt(-d), make_int(-1)))),
                     make_power(exact_sqrt(a), make_int(-1)));
  }
  if (a > 0.0 && d > 0.0) {
    Expr inner = make_plus(
        root, make_mult(linear, make_power(make_mult(make_int(2), exact_sqrt(a)), make_int(-1))));
    return make_mult(make_f("ln", make_f("abs", inner)), make_power(exact_sqrt(a), make_int(-1)));
  }
  // make_sign negates here, so the asin argument -(2ax + b)/sqrt(d) carries the minus sign of the
  // usual -asin((2ax + b)/sqrt(d))/sqrt(-a).
  if (a < 0.0 && d > 0.0) {
    Expr w = make_mult(make_sign(linear), make_power(exact_sqrt(d), make_int(-1)));
    return make_mult(make_f("asin", w), make_power(exact_sqrt(-a), make_int(-1)));
  }
  return Expr();
}

// The integral of P/sqrt(Q) (k = -1) or P/Q^(3/2) (k = -3).
Expr polynomial_over_root(Workspace& ws, const Coefficients& p, const Coefficients& q, int k,
                          const Expr& x) {
  // R is an unknown polynomial of degree d. For k = -1, P/sqrt(Q) is the derivative of R sqrt(Q)
  // plus lambda/sqrt(Q), so d = deg P - 1. For k = -3, the integral is R/sqrt(Q) plus lambda times
  // the integral of 1/sqrt(Q).
  const std::size_t deg_p = p.size() - 1;
  const std::size_t d = k == -1 ? (deg_p == 0 ? 0 : deg_p - 1) : std::max<std::size_t>(deg_p, 1);
  // unknowns r_0 .. r_d (when R is used) and lambda
  const bool uses_r = !(k == -1 && deg_p == 0);
  const std::size_t unknowns = (uses_r ? d + 1 : 0) + 1;
  // There are enough rows for every power of x that R'Q, RQ', lambda Q and P reach, so the system
  // is overdetermined.
  const std::size_t rows = std::max(deg_p, d + 2) + 1;
  std::vector<std::vector<double>> m(rows, std::vector<double>(unknowns, 0.0));
  Coefficients dq = derivative_of(q);
  if (uses_r) {
    // Column j is the image of x^j under R -> R'Q +- RQ'/2, read coefficient by coefficient.
    for (std::size_t j = 0; j <= d; ++j) {
      Coefficients basis(j + 1, 0.0);
      basis[j] = 1.0;
      // k = -1: P = R' Q + R Q'/2 + lambda; k = -3: P = R' Q - R Q'/2 + lambda Q
      Coefficients t1 = times(derivative_of(basis), q);
      Coefficients t2 = times(basis, dq);
      for (std::size_t r = 0; r < rows; ++r) {
        m[r][j] = at(t1, r) + (k == -1 ? 0.5 : -0.5) * at(t2, r);
      }
    }
  }
  // The last column belongs to lambda: a constant 1 for k = -1, or Q's coefficients for k = -3.
  for (std::size_t r = 0; r < rows; ++r)
    m[r][unknowns - 1] = k == -1 ? (r == 0 ? 1.0 : 0.0) : at(q, r);
  std::vector<double> rhs(rows);
  for (std::size_t r = 0; r < rows; ++r) rhs[r] = at(p, r);
  // Example: P = x, Q = x^2 + 1, k = -1 gives d = 0. The columns are {0, 1, 0} for r_0 and {1, 0,
  // 0} for lambda, with rhs {0, 1, 0}. So r_0 = 1, lambda = 0, and the result is sqrt(x^2 + 1).
  auto y = solve(m, rhs);
  if (!y) return Expr();
  Expr root = make_power(polynomial_tree(q, x), make_fract(1, 2));
  std::vector<Expr> parts;
  if (uses_r) {
    // The first d + 1 solved values are R's coefficients and the last is lambda; for k = -3, R is
    // divided by the root rather than multiplied.
    Coefficients r(y->begin(), y->begin() + static_cast<long>(d + 1));
    Expr rt = polynomial_tree(r, x);
    parts.push_back(k == -1 ? make_mult(rt, root) : make_mult(rt, make_power(root, make_int(-1))));
  }
  const double lambda = y->back();
  // The lambda term is added only when nonzero, since reciprocal_root_integral has no form for
  // some Q and would then empty the whole result.
  if (lambda != 0.0) {
    Expr j = reciprocal_root_integral(q, root, x);
    if (!j) return Expr();
    parts.push_back(make_mult(exact_number(lambda), j));
  }
  return reduce(ws, sum_of(parts));
}

// n = quotient d + rest with deg rest < deg d.
std::pair<Coefficients, Coefficients> divide(Coefficients n, const Coefficients& d) {
  // Long division from the top coefficient down; n must be at least as long as d. Example: {1, 0,
  // 1} by {1, 1} gives quotient {-1, 1} and rest {2}. A constant divisor leaves the rest {0}.
  const std::size_t dd = d.size() - 1;
  Coefficients quotient(n.size() - dd, 0.0);
  for (std::size_t i = n.size(); i-- > dd;) {
    const double c = n[i] / d[dd];
    quotient[i - dd] = c;
    for (std::size_t j = 0; j <= dd; ++j) n[i - dd + j] -= c * d[j];
  }
  n.resize(dd);
  if (n.empty()) n.push_back(0.0);
  return {quotient, n};
}

// P(x) = sum p_i (x - r)^i
Coefficients taylor_shift(const Coefficients& p, double r) {
  // Repeated synthetic division by x - r: after pass i, c[i] is the coefficient of (x - r)^i.
  // Example: {0, 1} with r = 2 gives {2, 1}, that is 2 + (x - 2). Shifting by -r maps back.
  Coefficients c = p;
  const std::size_t n = c.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = n - 1; j > i; --j) c[j - 1] += r * c[j];
  }
  return c;
}

// The integrand read as constant times P times Q^(k/2) times (x - root)^-j. q and root stay empty
// when no such factor was seen.
struct RadicalForm {
  Expr constant = make_int(1);
  Coefficients p{1.0};
  std::optional<Coefficients> q;
  double k = 0.0;              // Q^(k/2)
  std::optional<double> root;  // (x - root)^-j
  double j = 0.0;
};

// A factor is taken only if it is x-free, a polynomial of degree up to 12, one quadratic raised to
// an odd multiple of 1/2 (-1/2 gives k = -1), or one linear factor raised to a negative whole
// power. Success also needs a Q.
bool read_radical(const Expr& f, const Expr& x, RadicalForm& out) {
  for (const Expr& factor : factors_of(f)) {
    if (free_of(factor, x)) {
      out.constant = make_mult(out.constant, factor);
      continue;
    }
    if (auto c = polynomial_in(factor, x, 12)) {
      out.p = times(out.p, *c);
      continue;
    }
    if (!factor.is(ExprKind::power)) return false;
    auto e = real_of(factor.right());
    auto base = polynomial_in(factor.left(), x, 2);
    if (!e || !base) return false;
    if (base->size() == 3 && std::abs(std::fmod(*e * 2.0, 2.0)) == 1.0 && !out.q) {
      out.q = base;
      out.k = *e * 2.0;
    } else if (base->size() == 2 && *e < 0.0 && *e == std::floor(*e) && !out.root) {
      // (b1 x + b0)^e becomes b1^e (x - root)^e with root = -b0/b1. Example: (2x - 4)^-1 gives
      // root 2, j = 1 and a constant factor 2^-1.
      out.root = -(*base)[0] / (*base)[1];
      out.j = -*e;
      out.constant = make_mult(out.constant, make_power(exact_number((*base)[1]), make_int(*e)));
    } else {
      return false;
    }
  }
  return out.q.has_value();
}

}  // namespace

Expr radical_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  RadicalForm form;
  if (!read_radical(f, x, form)) return Expr();
  const Coefficients& q = *form.q;
  Coefficients p = form.p;
  // Each product with Q lowers k by 2 until the root is in the denominator. sqrt(Q), with k = 1,
  // becomes P Q/sqrt(Q).
  int k = static_cast<int>(form.k);
  // P Q^(k/2) = (P Q^((k + 1)/2)) / sqrt(Q) for k >= 1
  while (k > -1) {
    p = times(p, q);
    k -= 2;
  }
  // Only k = -1 and k = -3 have an ansatz, and k = -3 is allowed only without a linear factor. P
  // stays within degree 12.
  if (k < -3 || (k == -3 && form.root) || p.size() > 13) return Expr();
  if (!form.root) {
    Expr r = polynomial_over_root(ws, p, q, k, x);
    return r ? reduce(ws, make_mult(form.constant, r)) : Expr();
  }
  // P/((x - r)^j sqrt(Q)): the polynomial part of P/(x - r)^j, then the terms (x - r)^-m
  const double r = *form.root;
  // The coefficients of P in powers of (x - r) from index j up form the polynomial part of P/(x -
  // r)^j. Each lower coefficient gives a term shifted[i] (x - r)^-(j - i).
  const auto j = static_cast<std::size_t>(form.j);
  Coefficients shifted = taylor_shift(p, r);
  std::vector<Expr> parts;
  if (shifted.size() > j) {
    Coefficients in_shift(shifted.begin() + static_cast<long>(j), shifted.end());
    Coefficients poly = taylor_shift(in_shift, -r);
    Expr part = polynomial_over_root(ws, poly, q, -1, x);
    if (!part) return Expr();
    parts.push_back(part);
  }
  Expr shift = make_minus(x, exact_number(r));
  for (std::size_t i = 0; i < std::min(j, shifted.size()); ++i) {
    // A zero coefficient contributes nothing and costs no integral.
    if (shifted[i] == 0.0) continue;
    const double m = static_cast<double>(j - i);
    // x = r + 1/t: sqrt(Q) = sqrt(Q*(t))/|t| with Q*(t) = Q(r) t^2 + Q'(r) t + a
    const double qr = q[0] + q[1] * r + q[2] * r * r;
    const double dqr = q[1] + 2.0 * q[2] * r;
    FreshVariable t;
    Expr radicand = polynomial_tree({q[2], dqr, qr}, t.var());
    Expr h = reduce(ws, make_mult(make_power(t.var(), make_int(m - 1.0)),
                                  make_power(radicand, make_fract(-1, 2))));
    Expr inner = solved_integral(ws, h, t.var());
    if (!inner) return Expr();
    Expr back = substitute(ws, {t.var()}, {make_power(shift, make_int(-1))}, inner);
    // The minus sign and sign(x - r) come from dx = -dt/t^2 and |t| = sign(x - r) t. Example: 1/(x
    // sqrt(x^2 + 1)) gives -sign(x) asinh(1/x).
    parts.push_back(make_mult(make_mult(exact_number(-shifted[i]), make_f("sign", shift)), back));
  }
  return reduce(ws, make_mult(form.constant, sum_of(parts)));
}

namespace {

// The integral of 1/Q^k, Q = a x^2 + b x + c, in roots of numbers.
Expr reciprocal_power_integral(const Coefficients& q, int k, const Expr& x) {
  // delta = 4ac - b^2 picks the k = 1 form: atan for delta > 0, a log of a ratio for delta < 0,
  // and -2/(2ax + b) for a double root. Example: x^2 + 1 gives delta = 4, s = 2, and atan(x).
  const double a = q[2];
  const double b = q[1];
  const double delta = 4.0 * a * q[0] - b * b;
  Expr linear = make_plus(make_mult(exact_number(2.0 * a), x), exact_number(b));
  if (k == 1) {
    if (delta > 0.0) {
      Expr s = exact_sqrt(delta);
      Expr inv = make_power(s, make_int(-1));
      return make_mult(make_mult(make_int(2), inv), make_f("atan", make_mult(linear, inv)));
    }
    if (delta < 0.0) {
      Expr s = exact_sqrt(-delta);
      Expr ratio = make_mult(make_minus(linear, s), make_power(make_plus(linear, s), make_int(-1)));
      return make_mult(make_power(s, make_int(-1)), make_f("ln", make_f("abs", ratio)));
    }
    return make_mult(make_int(-2), make_power(linear, make_int(-1)));
  }
  // The reduction formula divides by (k - 1) delta, so a double root gives empty. It recurses down
  // to k = 1, so k must be at least 1.
  if (delta == 0.0) return Expr();
  Expr lower = reciprocal_power_integral(q, k - 1, x);
  if (!lower) return Expr();
  const double kd = static_cast<double>(k);
  Expr head = make_mult(make_mult(linear, exact_number(1.0 / ((kd - 1.0) * delta))),
                        make_power(polynomial_tree(q, x), make_int(1.0 - kd)));
  return make_plus(
      head, make_mult(exact_number(2.0 * (2.0 * kd - 3.0) * a / ((kd - 1.0) * delta)), lower));
}

// N has degree at most 1 here and splits as p1/(2a) times Q' plus p0 - p1 b/(2a). Example: (3x +
// 1)/(x^2 + 1) gives 3/2 ln|x^2 + 1| + atan(x).
Expr linear_over_quadratic_power(const Coefficients& n, const Coefficients& q, int k,
                                 const Expr& x) {
  const double a = q[2];
  const double b = q[1];
  const double p1 = at(n, 1);
  const double p0 = at(n, 0);
  Expr qt = polynomial_tree(q, x);
  // (2 a x + b)/Q^k integrates to ln|Q| or -1/((k - 1) Q^(k - 1))
  Expr k_part = k == 1 ? make_f("ln", make_f("abs", qt))
                       : make_mult(exact_number(-1.0 / (k - 1.0)),
                                   make_power(qt, make_int(1.0 - static_cast<double>(k))));
  std::vector<Expr> parts;
  if (p1 != 0.0) parts.push_back(make_mult(exact_number(p1 / (2.0 * a)), k_part));
  const double rest = p0 - p1 * b / (2.0 * a);
  if (rest != 0.0) {
    Expr j = reciprocal_power_integral(q, k, x);
    if (!j) return Expr();
    parts.push_back(make_mult(exact_number(rest), j));
  }
  return sum_of(parts);
}

// N(x)/(x^4 + p x^2 + q) through (x^2 + s x + r)(x^2 - s x + r), r^2 = q, s^2 = 2 r - p.
Expr over_biquadratic(Workspace& ws, const Coefficients& n, double p, double q, const Expr& x) {
  // r must square exactly to q, p^2 < 4q keeps the quadratic in x^2 free of real roots, and 2r - p
  // > 0 makes s real. Example: x^4 + 1 gives r = 1 and s = 2^(1/2).
  Expr r_node = exact_number(std::sqrt(q));
  auto r = real_of(r_node);
  if (!r || *r * *r != q || p * p >= 4.0 * q || 2.0 * *r - p <= 0.0) return Expr();
  const double n0 = at(n, 0);
  const double n1 = at(n, 1);
  const double n2 = at(n, 2);
  const double n3 = at(n, 3);
  std::vector<Expr> parts;
  // The even part n0 + n2 x^2 gives a log of the factors' ratio plus two atans centred at +-s/2.
  if (n0 != 0.0 || n2 != 0.0) {
    Expr s = exact_sqrt(2.0 * *r - p);
    Expr x2 = make_power(x, make_int(2));
    Expr up = make_plus(make_plus(x2, make_mult(s, x)), r_node);
    Expr down = make_plus(make_minus(x2, make_mult(s, x)), r_node);
    Expr log_part =
        make_mult(make_mult(exact_number((n0 / *r - n2) / 4.0), make_power(s, make_int(-1))),
                  make_f("ln", make_mult(up, make_power(down, make_int(-1)))));
    Expr inv_m = make_mult(make_int(2), make_power(exact_sqrt(2.0 * *r + p), make_int(-1)));
    Expr half_s = make_mult(make_fract(1, 2), s);
    Expr atans = make_plus(make_f("atan", make_mult(make_plus(x, half_s), inv_m)),
                           make_f("atan", make_mult(make_minus(x, half_s), inv_m)));
    const double c = n0 / (2.0 * *r) - (n0 / *r - n2) / 4.0;
    parts.push_back(log_part);
    parts.push_back(make_mult(make_mult(exact_number(c), inv_m), atans));
  }
  // With w = x^2 and x dx = dw/2, the odd part n1 x + n3 x^3 becomes (n1 + n3 w)/(2(w^2 + p w +
  // q)); after integrating, w is put back as x^2.
  if (n1 != 0.0 || n3 != 0.0) {
    FreshVariable w;
    Expr h = reduce(ws, make_mult(make_mult(make_fract(1, 2), polynomial_tree({n1, n3}, w.var())),
                                  make_power(polynomial_tree({q, p, 1.0}, w.var()), make_int(-1))));
    Expr inner = solved_integral(ws, h, w.var());
    if (!inner) return Expr();
    parts.push_back(substitute(ws, {w.var()}, {make_power(x, make_int(2))}, inner));
  }
  return sum_of(parts);
}

}  // namespace

Expr quadratic_method(Workspace& ws, const Expr& arg) {
  Expr f;
  Expr x;
  if (!split_arguments(arg, f, x)) return Expr();
  Expr constant = make_int(1);
  Coefficients n{1.0};
  std::optional<Coefficients> q;
  int k = 0;
  // The integrand must be an x-free constant, a polynomial of degree at most 12, and one power of
  // a polynomial of degree 1 to 4 with negative whole exponent -k. A second power gives empty.
  for (const Expr& factor : factors_of(f)) {
    if (free_of(factor, x)) {
      constant = make_mult(constant, factor);
      continue;
    }
    if (auto c = polynomial_in(factor, x, 12)) {
      n = times(n, *c);
      continue;
    }
    if (!factor.is(ExprKind::power) || q) return Expr();
    auto e = real_of(factor.right());
    q = polynomial_in(factor.left(), x, 4);
    if (!e || *e >= 0.0 || *e != std::floor(*e) || !q || q->size() < 2) return Expr();
    k = static_cast<int>(-*e);
  }
  if (!q || n.size() > 13) return Expr();
  // N/D^k with deg N >= deg D: N = S D + R, so N/D^k = S/D^(k - 1) + R/D^k
  if (n.size() >= q->size()) {
    // Example: x^2/(x^2 + 1) gives quotient {1} and rest {-1}, so the integrand becomes 1 - 1/(x^2
    // + 1), integrated term by term.
    auto [quotient, rest] = divide(n, *q);
    Expr d = polynomial_tree(*q, x);
    Expr sum = make_plus(make_mult(polynomial_tree(quotient, x), make_power(d, make_int(1.0 - k))),
                         make_mult(polynomial_tree(rest, x), make_power(d, make_int(-k))));
    std::vector<Expr> integrals;
    // A single term without an integral makes the whole method empty.
    for (const Expr& t : terms_of(reduce(ws, expand_step(reduce(ws, sum))))) {
      Expr r = solved_integral(ws, t, x);
      if (!r) return Expr();
      integrals.push_back(r);
    }
    return reduce(ws, make_mult(constant, sum_of(integrals)));
  }
  Expr r;
  // Here deg N < deg D. A quadratic D takes any k, while an even quartic takes only k = 1 and is
  // scaled to leading coefficient 1. Other denominators give empty.
  if (q->size() == 3) {
    r = linear_over_quadratic_power(n, *q, k, x);
  } else if (q->size() == 5 && k == 1 && (*q)[1] == 0.0 && (*q)[3] == 0.0) {
    const double lead = (*q)[4];
    Coefficients scaled = n;
    for (double& v : scaled) v /= lead;
    r = over_biquadratic(ws, scaled, (*q)[2] / lead, (*q)[0] / lead, x);
  }
  return r ? reduce(ws, make_mult(constant, r)) : Expr();
}

}  // namespace qv
