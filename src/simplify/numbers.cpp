#include "simplify/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/powers.h"
#include "simplify/product_rules.h"
#include "simplify/sums.h"

namespace qv {

namespace {

bool numeric_on(const Workspace& ws) { return ws.store.switch_is("numeric", "on"); }

// The text must be an optional sign and digits, followed by nothing but blanks.
std::optional<std::int32_t> read_whole_text(const char* text) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (p == digits) return std::nullopt;
  for (const char* rest = p; *rest != '\0'; ++rest) {
    if (*rest != ' ') return std::nullopt;
  }
  return static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
}

std::int32_t gcd_whole(std::int32_t a, std::int32_t b) {
  DepthGuard guard;
  std::int32_t r = a % b;
  if (r == 0) return b;
  return gcd_whole(b, r);
}

double gcd_real(double a, double b) {
  DepthGuard guard;
  if (std::fabs(a) < std::fabs(b)) return gcd_real(b, a);
  double r = checked(a - std::floor(a / b) * b);
  if (std::fabs(r) < kWholeTolerance) return b;
  return gcd_real(b, r);
}

// The logarithm of 0 or of a negative number is a floating fault, not -inf or NaN.
double ln_checked(double x) {
  if (x <= 0.0 || std::isnan(x)) raise_fault(Fault::float_fault);
  return std::log(x);
}

double saturated(bool positive) { return positive ? kSaturation : -kSaturation; }

Expr int_node(double v) { return make_int(checked(v)); }
Expr complex_node(double re, double im) { return make_complex(checked(re), checked(im)); }

// A power whose exponent is the unit fraction 1/y of an odd y: an odd root.
bool is_odd_root(double y) {
  std::optional<double> inverse = div_saturating(1.0, y);
  return inverse && is_odd(*inverse);
}

// POWER (e, PRODUCT (ln A, B)): a complex power rewritten through the logarithm.
Expr power_through_log(Workspace& ws, const Expr& a, const Expr& b) {
  Expr log_a = evaluate_function(ws, "ln", a);
  return raise_power(ws, make_int(kE), multiply_factors(ws, log_a, b));
}

}  // namespace

double checked(double v) {
  if (std::isnan(v)) raise_fault(Fault::float_fault);
  return v;
}

std::optional<std::int32_t> to_whole(double x) {
  if (std::fabs(x) < 32700.0) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", x);
    if (auto whole = read_whole_text(text)) return whole;
  }
  // A negative value just below a whole number fails here, because floor moves it down.
  if (std::fabs(x) < 2e9 && std::fabs((x - std::floor(x)) / x) < kWholeTolerance) {
    return static_cast<std::int32_t>(std::trunc(x));
  }
  return std::nullopt;
}

bool is_odd(double x) {
  std::optional<std::int32_t> w = to_whole(x);
  return w && *w % 2 != 0;
}

bool is_even(double x) {
  std::optional<std::int32_t> w = to_whole(x);
  return w && *w % 2 == 0;
}

double mul_saturating(double a, double b) {
  double p = checked(a * b);
  if (std::isinf(p)) return saturated((a > 0 && b > 0) || (a < 0 && b < 0));
  return p;
}

std::optional<double> div_saturating(double a, double b) {
  if (b == 0.0) return std::nullopt;
  // The denominator is an overflowed power or product: its reciprocal is 0, not 1e-304.
  if (std::fabs(b) == kSaturation) return 0.0;
  double q = checked(a / b);
  if (std::isinf(q)) return saturated((a > 0 && b > 0) || (a < 0 && b < 0));
  return q;
}

double gcd_signed(double a, double b) {
  std::optional<std::int32_t> wa = to_whole(a);
  std::optional<std::int32_t> wb = to_whole(b);
  double g = (wa && wb) ? static_cast<double>(gcd_whole(*wa, *wb)) : gcd_real(a, b);
  return b > 0 ? std::fabs(g) : -std::fabs(g);
}

Expr make_fraction(const Workspace& ws, double n, double d) {
  checked(n);
  checked(d);
  if (n == 0 && d == 0) return make_var("undefined");
  if (n == 0) return make_int(0);
  if (d == 0) return make_var("discont");
  if (d == 1) return make_int(n);
  if (d == -1) return make_int(0 - n);
  if (ws.store.switch_is("numeric", "off") && std::fabs(n) < kExactLimit &&
      std::fabs(d) < kExactLimit && n - std::floor(n) == 0 && d - std::floor(d) == 0) {
    double g = gcd_signed(n, d);
    // When |g| = |d| the quotient is whole and the floating division below is exact.
    if (std::fabs(g) != std::fabs(d)) return make_fract(n / g, d / g);
  }
  return make_int(*div_saturating(n, d));
}

double power_magnitude(double x, double y) {
  double l = checked(ln_checked(std::fabs(x)) * y);
  if (l > kExpLimit) return kSaturation;
  if (l < -kExpLimit) return 0.0;
  // Whole powers of whole numbers are rounded so that they come out exact. pow, unlike
  // exp(l), is exact enough for that up to 2^53 (exp(l) gives 10^15 as 1000000000000006),
  // and round, unlike floor(v + 0.5), adds no rounding of its own above 2^52.
  if (y > 0 && to_whole(x) && to_whole(y)) return std::round(std::pow(std::fabs(x), y));
  return std::exp(l);
}

std::optional<double> power_real(const Workspace& ws, double x, double y) {
  if (x == 0) return 0.0;
  if (x == 1) return 1.0;
  if (y == 1) return x;
  if (y == 2) return x * x;
  if (x == -1 && is_even(y)) return 1.0;
  if (x == -1 && is_odd(y)) return -1.0;
  if (x == -1 && is_odd_root(y)) return -1.0;
  if (x > 0) {
    double l = checked(ln_checked(x) * y);
    if (l > kExpLimit) return kSaturation;
    if (l < -kExpLimit) return 0.0;
  }
  if (numeric_on(ws) && x > 0) return power_magnitude(x, y);
  if (numeric_on(ws) && x < 0 && is_odd_root(y)) return 0 - power_magnitude(x, y);
  if (y > 0 && is_even(y)) return power_magnitude(x, y);
  if (x < 0 && y > 0 && is_odd(y)) return 0 - power_magnitude(x, y);
  if (x > 0 && y > 0 && to_whole(y)) return power_magnitude(x, y);
  if (x > 0 && y > 0) {
    // Kept only when it comes out whole; it is not rounded.
    double v = power_magnitude(x, y);
    if (to_whole(v)) return v;
  }
  return std::nullopt;
}

std::optional<double> point_angle(double x, double y) {
  if (x == 0 && y == 0) return std::nullopt;
  if (x == 0) return std::fabs(y) * (kPi * 0.5) / y;
  if (x > 0) return std::atan(y / x);
  if (y >= 0) return std::atan(y / x) + kPi;
  return std::atan(y / x) - kPi;
}

double real_value(const Expr& number) {
  if (number.is(ExprKind::fract)) return number.num() / number.den();
  return number.value();
}

Expr number_sum(const Workspace& ws, const Expr& a, const Expr& b) {
  using K = ExprKind;
  if (!a.is_number() || !b.is_number()) return Expr();
  K ka = a.kind();
  K kb = b.kind();
  if (ka == K::int_ && kb == K::int_) return int_node(a.value() + b.value());
  if (ka == K::fract && kb == K::fract) {
    return make_fraction(ws, a.num() * b.den() + a.den() * b.num(), a.den() * b.den());
  }
  if (ka == K::int_ && kb == K::fract) {
    return make_fraction(ws, a.value() * b.den() + b.num(), b.den());
  }
  if (ka == K::fract && kb == K::int_) {
    return make_fraction(ws, b.value() * a.den() + a.num(), a.den());
  }
  if (ka == K::complex && kb == K::complex) {
    return complex_node(a.re() + b.re(), a.im() + b.im());
  }
  if (ka == K::int_ && kb == K::complex) return complex_node(a.value() + b.re(), b.im());
  if (ka == K::complex && kb == K::int_) return complex_node(b.value() + a.re(), a.im());
  if (ka == K::fract && kb == K::complex) {
    return complex_node(a.num() / a.den() + b.re(), b.im());
  }
  // complex + fract, the last pair
  return complex_node(b.num() / b.den() + a.re(), a.im());
}

Expr number_product(const Workspace& ws, const Expr& a, const Expr& b) {
  using K = ExprKind;
  if (!a.is_number() || !b.is_number()) return Expr();
  K ka = a.kind();
  K kb = b.kind();
  if (ka == K::int_ && kb == K::int_) return make_int(mul_saturating(a.value(), b.value()));
  if (ka == K::fract && kb == K::fract) {
    return make_fraction(ws, a.num() * b.num(), a.den() * b.den());
  }
  if (ka == K::int_ && kb == K::fract) {
    return make_fraction(ws, mul_saturating(a.value(), b.num()), b.den());
  }
  if (ka == K::fract && kb == K::int_) {
    return make_fraction(ws, mul_saturating(b.value(), a.num()), a.den());
  }
  if (ka == K::complex && kb == K::complex) {
    return complex_node(a.re() * b.re() - a.im() * b.im(), a.im() * b.re() + a.re() * b.im());
  }
  if (ka == K::int_ && kb == K::complex) {
    return make_complex(mul_saturating(a.value(), b.re()), mul_saturating(a.value(), b.im()));
  }
  if (ka == K::complex && kb == K::int_) {
    return make_complex(mul_saturating(b.value(), a.re()), mul_saturating(b.value(), a.im()));
  }
  if (ka == K::fract && kb == K::complex) {
    std::optional<double> q = div_saturating(a.num(), a.den());
    if (!q) return Expr();
    return make_complex(mul_saturating(*q, b.re()), mul_saturating(*q, b.im()));
  }
  // complex times fract has no row: the canonical order puts the fract first.
  return Expr();
}

Expr number_power(Workspace& ws, const Expr& a, const Expr& b) {
  using K = ExprKind;
  if (!a.is_number() || !b.is_number()) return Expr();
  K ka = a.kind();
  K kb = b.kind();

  if (ka == K::int_ && kb == K::int_) {
    double x = a.value();
    double y = b.value();
    // (negative)^0.5 -> i * (-negative)^0.5
    if (x < 0 && y == 0.5) {
      return make_mult(make_complex(0, 1), raise_power(ws, make_int(0 - x), make_int(0.5)));
    }
    // x^(-y) -> 1 / x^y, normalised by the next pass
    if (y < 0) {
      if (auto p = power_real(ws, x, 0 - y)) return make_fract(1, *p);
    }
    if (auto p = power_real(ws, x, y)) return make_int(*p);
    // (negative)^y -> polar form
    if (x < 0 && numeric_on(ws)) {
      double r = power_magnitude(x, y);
      return complex_node(r * std::cos(y * kPi), r * std::sin(y * kPi));
    }
  }
  if (ka == K::fract && kb == K::int_) {
    double n = a.num();
    double d = a.den();
    double y = b.value();
    // (n/d)^y -> n^y / d^y
    if (y > 0) {
      auto pn = power_real(ws, n, y);
      auto pd = power_real(ws, d, y);
      if (pn && pd) return make_fract(*pn, *pd);
    }
    // (n/d)^(-y) -> d^y / n^y
    if (y < 0) {
      auto pd = power_real(ws, d, 0 - y);
      auto pn = power_real(ws, n, 0 - y);
      if (pd && pn) return make_fract(*pd, *pn);
    }
  }
  if (ka == K::int_ && kb == K::fract) {
    double x = a.value();
    double p = b.num();
    double q = b.den();
    if (x > 0) {
      if (auto v = power_real(ws, x, p / q)) return int_node(*v);
    }
    // (negative)^(even/q) -> (-negative)^(even/q)
    if (x < 0 && is_even(p)) return raise_power(ws, make_int(0 - x), b);
    // (negative)^(odd/odd) -> -(-negative)^(odd/odd)
    if (x < 0 && is_odd(p * q)) {
      return make_mult(make_int(-1), raise_power(ws, make_int(0 - x), b));
    }
  }
  if (!numeric_on(ws)) return Expr();
  if (ka == K::complex && kb == K::int_) {
    // (x + yi)^n -> polar form
    double n = b.value();
    double r = std::sqrt(a.re() * a.re() + a.im() * a.im());
    if (auto t = point_angle(a.re(), a.im())) {
      double big_r = power_magnitude(r, n);
      return complex_node(big_r * std::cos(n * *t), big_r * std::sin(n * *t));
    }
  }
  if (ka == K::int_ && kb == K::complex && a.value() > 0) {
    // a^(c + di) -> a^c (cos(d ln a) + i sin(d ln a))
    double big_r = power_magnitude(a.value(), b.re());
    double p = checked(ln_checked(a.value()) * b.im());
    return complex_node(big_r * std::cos(p), big_r * std::sin(p));
  }
  if ((ka == K::int_ || ka == K::complex) && kb == K::complex) return power_through_log(ws, a, b);
  return Expr();
}

}  // namespace qv
