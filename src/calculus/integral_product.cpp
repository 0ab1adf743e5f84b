#include "calculus/integral_product.h"

#include <optional>
#include <string>

#include "calculus/derivative.h"
#include "calculus/integral.h"
#include "calculus/integral_support.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {

// Hides any value stored under the temporary variable x$ while a substitution uses it, and puts
// it back however the substitution ends.
class TemporaryVariable {
 public:
  explicit TemporaryVariable(Workspace& ws) : ws_(ws), var_(make_var("x$")) {
    saved_ = ws_.store.lookup_value(var_);
    if (saved_) ws_.store.getvar.remove(var_);
  }
  ~TemporaryVariable() {
    ws_.store.getvar.remove(var_);
    if (saved_) ws_.store.getvar.push_back(var_, saved_);
  }
  TemporaryVariable(const TemporaryVariable&) = delete;
  TemporaryVariable& operator=(const TemporaryVariable&) = delete;
  const Expr& var() const { return var_; }

 private:
  Workspace& ws_;
  Expr var_;
  Expr saved_;
};

bool is_e_power(const Expr& e) { return e.is(ExprKind::power) && e.left().is_var("e"); }

// x^n with an int n: n; none otherwise.
std::optional<double> power_of_x(const Expr& e, const Expr& x) {
  if (!e.is(ExprKind::power) || !expr_same(e.left(), x)) return std::nullopt;
  return int_value(e.right());
}

// e^-(x^k) (negated) or e^(x^k): k; none otherwise.
std::optional<double> exponential_of_power(const Expr& v, const Expr& x, bool negated) {
  if (!is_e_power(v)) return std::nullopt;
  const Expr& w = v.right();
  if (negated != w.is(ExprKind::sign)) return std::nullopt;
  const Expr& p = negated ? w.arg() : w;
  auto k = power_of_x(p, x);
  if (!k || *k == 0.0) return std::nullopt;
  return k;
}

Expr special(const char* name, const Expr& first, const Expr& second) {
  return make_f(name, make_comma(first, second));
}

// (u / w') when it is constant in x; empty otherwise.
Expr constant_quotient(Workspace& ws, const Expr& u, const Expr& w, const Expr& x) {
  Expr dw = derivative(ws, w, x);
  if (!dw) return Expr();
  Expr q = reduce(ws, make_divide(u, dw));
  return is_constant(ws, q, x) ? q : Expr();
}

// Table forms with special functions: x^n ln(x)^m, x^n e^(+-x^k), x^N e^(+-x).
Expr special_function_form(const Expr& u, const Expr& v, const Expr& x) {
  const bool u_is_x = expr_same(u, x);
  const auto n = u_is_x ? std::optional<double>(1.0) : power_of_x(u, x);
  if (n && v.is(ExprKind::power) && is_unary_call(v.left(), "ln") && expr_same(v.left().arg(), x)) {
    // x^n ln(x)^m -> (n + 1)^(-1 - m) li(m, x^(n + 1)); for n = -1 the power rule applies
    if (auto m = int_value(v.right()); m && *n != -1.0) {
      return make_mult(make_power(number(*n + 1.0), number(-1.0 - *m)),
                       special("li", v.right(), make_power(x, number(*n + 1.0))));
    }
  }
  for (const bool negated : {true, false}) {
    const char* name = negated ? "gamma" : "ei";
    if (n) {
      // x^n e^-(x^k) -> gamma((n + 1 - k)/k, x^k) / k
      if (auto k = exponential_of_power(v, x, negated)) {
        const Expr& p = negated ? v.right().arg() : v.right();
        return make_mult(make_fract(1.0, *k), special(name, make_fract(*n + 1.0 - *k, *k), p));
      }
    }
    // x^N e^-x -> gamma(N, x)
    if (u.is(ExprKind::power) && expr_same(u.left(), x) && free_of(u.right(), x) && is_e_power(v)) {
      const Expr& w = v.right();
      const bool matches =
          negated ? (w.is(ExprKind::sign) && expr_same(w.arg(), x)) : expr_same(w, x);
      if (matches) return special(name, u.right(), x);
    }
  }
  return Expr();
}

// x^k inside g: g(t) with t = x^k, x = t^(1/k), dx = t^(1/k - 1)/k dt.
Expr substitution_of_power(Workspace& ws, const Expr& u, const Expr& v, const Expr& x) {
  if (!is_unary_call(v)) return Expr();
  auto k = power_of_x(v.arg(), x);
  if (!k || *k == 0.0) return Expr();
  TemporaryVariable temporary(ws);
  const Expr& t = temporary.var();
  Expr u1 = substitute(ws, {x}, {make_power(t, number(1.0 / *k))}, u);
  if (!u1) return Expr();
  Expr u2 = reduce(ws, make_mult(u1, make_power(t, number(1.0 / *k - 1.0))));
  Expr r = product_integral(ws, u2, make_f(v.name(), t), t);
  if (!r) return Expr();
  Expr back = substitute(ws, {t}, {v.arg()}, r);
  return back ? make_mult(number(1.0 / *k), back) : Expr();
}

}  // namespace

Expr product_integral(Workspace& ws, const Expr& u, const Expr& v, const Expr& x) {
  DepthGuard guard;
  if (Expr result = special_function_form(u, v, x)) return result;

  const bool v_is_reciprocal = v.is(ExprKind::power) && v.right().is_int(-1);
  if (v_is_reciprocal) {
    const Expr& w = v.left();
    // u / w with u = q w' -> q ln(w sign(w))
    if (Expr q = constant_quotient(ws, u, w, x)) {
      return make_mult(q, make_f("ln", make_mult(w, make_f("sign", w))));
    }
    // x / (a x^2 + b x + c) -> ln|w|/(2a) - b/(2a) times the integral of 1/w
    if (expr_same(u, x)) {
      if (auto quadratic = quadratic_in(ws, w, x)) {
        const double twice_a = 2.0 * quadratic->a;
        return make_minus(make_mult(make_fract(1.0, twice_a), make_f("ln", make_f("abs", w))),
                          make_mult(make_fract(quadratic->b, twice_a),
                                    reciprocal_quadratic_integral(*quadratic, x)));
      }
    }
  }
  // u e^w with u = q w' -> q e^w
  if (is_e_power(v)) {
    if (Expr q = constant_quotient(ws, u, v.right(), x)) return make_mult(v, q);
  }
  // u a^b with u = q a' -> q a^(1 + b) / (1 + b)
  if (v.is(ExprKind::power) && !v.right().is_int(-1) && free_of(v.right(), x)) {
    if (Expr q = constant_quotient(ws, u, v.left(), x)) {
      Expr raised = make_plus(make_int(1), v.right());
      return make_mult(make_mult(make_power(v.left(), raised), q), reciprocal(raised));
    }
  }
  // u g(w) with u = q w' -> q times the integral of g(w) d w
  if (is_unary_call(v)) {
    if (Expr q = constant_quotient(ws, u, v.arg(), x)) {
      return make_mult(integral(ws, v, v.arg()), q);
    }
  }
  // u v with u = q v' -> q v^2/2
  if (Expr q = constant_quotient(ws, u, v, x)) {
    return make_mult(make_mult(make_fract(1.0, 2.0), make_power(v, make_int(2))), q);
  }
  // a^n with -1 <= n < 1 is not taken apart
  if (v.is(ExprKind::power)) {
    if (auto n = int_value(v.right()); n && *n >= -1.0 && *n < 1.0) {
      return make_f("inte", make_comma(make_mult(v, u), x));
    }
  }
  // by parts, differentiating g(x): J g - integral of J g'
  if (is_unary_call(v) && expr_same(v.arg(), x)) {
    Expr d1 = derivative_simplified(ws, v, x);
    Expr d2 = d1 ? derivative_simplified(ws, d1, x) : Expr();
    if (d2 && is_known(d2) && free_of(d2, v)) {
      Expr j = integral(ws, u, x);
      if (is_known(j)) {
        return make_minus(make_mult(j, v), integral(ws, reduce(ws, make_mult(j, d1)), x));
      }
    }
  }
  if (u.is(ExprKind::power)) {
    const auto n = int_value(u.right());
    const Expr& p = u.left();
    // p^n v with n > 1: p^n J - n p' times the integral of p^(n-1) J
    if (n && *n > 1.0) {
      if (Expr slope = linear_slope(ws, p, x)) {
        Expr j = integral(ws, v, x);
        if (is_known(j)) {
          Expr lowered = reduce(ws, make_mult(make_power(p, number(*n - 1.0)), j));
          return make_minus(make_mult(u, j),
                            make_mult(make_mult(number(*n), slope), integral(ws, lowered, x)));
        }
      }
    }
    // p^n v with n < -1: (p^(n+1) v - integral of p^(n+1) v') / ((n + 1) p')
    if (n && *n < -1.0) {
      if (Expr slope = linear_slope(ws, p, x)) {
        if (Expr dv = derivative(ws, v, x)) {
          Expr raised = make_power(p, number(*n + 1.0));
          return make_mult(
              make_mult(make_fract(1.0, *n + 1.0), reciprocal(slope)),
              make_minus(make_mult(raised, v), integral(ws, reduce(ws, make_mult(raised, dv)), x)));
        }
      }
    }
  }
  if (Expr result = substitution_of_power(ws, u, v, x)) return result;
  // by parts with a linear u: u J - u' times the integral of J
  if (Expr slope = linear_slope(ws, u, x)) {
    Expr j = integral(ws, v, x);
    if (is_known(j)) {
      Expr simplified = reduce(ws, j);
      if (free_of(simplified, make_mult(u, v)) && free_of(simplified, make_mult(v, u))) {
        return make_minus(make_mult(u, j), make_mult(slope, integral(ws, simplified, x)));
      }
    }
  }
  return Expr();
}

}  // namespace qv
