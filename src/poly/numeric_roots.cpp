#include "poly/numeric_roots.h"

#include <acb.h>
#include <arb_fmpz_poly.h>

#include <algorithm>
#include <optional>

namespace qv::poly {

namespace {

constexpr slong kFirstPrecision = 64;
// A part that still straddles two doubles here is exactly halfway between them (a tie no
// precision resolves); it takes the double nearest to the ball's midpoint.
constexpr slong kLastPrecision = 4096;

class Balls {
 public:
  explicit Balls(slong n) : n_(n), v_(_acb_vec_init(n)) {}
  Balls(const Balls&) = delete;
  Balls& operator=(const Balls&) = delete;
  ~Balls() { _acb_vec_clear(v_, n_); }
  acb_ptr get() { return v_; }
  acb_ptr operator[](slong i) { return v_ + i; }

 private:
  slong n_;
  acb_ptr v_;
};

// The double every point of the ball rounds to; none while the ball straddles two doubles.
std::optional<double> rounded_part(const arb_t x, slong prec) {
  if (arb_is_zero(x)) return 0.0;
  ArfValue low;
  ArfValue high;
  arb_get_lbound_arf(low.get(), x, prec);
  arb_get_ubound_arf(high.get(), x, prec);
  double a = arf_get_d(low.get(), ARF_RND_NEAR);
  double b = arf_get_d(high.get(), ARF_RND_NEAR);
  if (a == b) return a;
  return std::nullopt;
}

// The roots of an even polynomial f(x) = g(x^2) come from the roots w of g as the two square
// roots of each. A negative real w gives two purely imaginary roots, whose real part is then
// exactly 0; isolating the roots of f directly would leave that part a ball around 0 forever.
// Returns false when the sign of a real w is not yet certain at this precision.
bool even_root_balls(Balls& out, const IntPoly& f, slong prec) {
  IntPoly g;
  arb_fmpz_poly_deflate(g.get(), f.get(), 2);
  slong n = g.degree();
  Balls w(n);
  arb_fmpz_poly_complex_roots(w.get(), g.get(), 0, prec);
  for (slong i = 0; i < n; ++i) {
    acb_ptr a = out[2 * i];
    acb_ptr b = out[2 * i + 1];
    if (!arb_is_zero(acb_imagref(w[i]))) {
      acb_sqrt(a, w[i], prec);
    } else if (arb_is_positive(acb_realref(w[i]))) {
      acb_sqrt(a, w[i], prec);
      arb_zero(acb_imagref(a));
    } else if (arb_is_negative(acb_realref(w[i]))) {
      arb_neg(acb_imagref(a), acb_realref(w[i]));
      arb_sqrt(acb_imagref(a), acb_imagref(a), prec);
      arb_zero(acb_realref(a));
    } else {
      return false;
    }
    acb_neg(b, a);
  }
  return true;
}

bool is_even(const IntPoly& f) {
  if (f.degree() < 2) return false;
  for (slong i = 1; i <= f.degree(); i += 2) {
    if (!fmpz_is_zero(f.get()->coeffs + i)) return false;
  }
  return true;
}

// At the last precision an even polynomial whose roots w still have an uncertain sign is
// isolated directly, so there is always an answer.
bool root_balls(Balls& out, const IntPoly& f, slong prec, bool last) {
  if (is_even(f)) {
    if (even_root_balls(out, f, prec)) return true;
    if (!last) return false;
  }
  arb_fmpz_poly_complex_roots(out.get(), f.get(), 0, prec);
  return true;
}

bool before(const std::complex<double>& a, const std::complex<double>& b) {
  if (a.real() != b.real()) return a.real() < b.real();
  return a.imag() < b.imag();
}

}  // namespace

std::vector<std::complex<double>> numeric_roots(const IntPoly& irreducible) {
  slong n = irreducible.degree();
  Balls balls(n);
  std::vector<std::complex<double>> roots;
  for (slong prec = kFirstPrecision;; prec *= 2) {
    bool last = prec >= kLastPrecision;
    roots.clear();
    if (root_balls(balls, irreducible, prec, last)) {
      for (slong i = 0; i < n; ++i) {
        const arb_struct* re = acb_realref(balls[i]);
        const arb_struct* im = acb_imagref(balls[i]);
        std::optional<double> x = rounded_part(re, prec + 16);
        std::optional<double> y = rounded_part(im, prec + 16);
        if (last) {
          if (!x) x = arf_get_d(arb_midref(re), ARF_RND_NEAR);
          if (!y) y = arf_get_d(arb_midref(im), ARF_RND_NEAR);
        }
        if (!x || !y) break;
        roots.emplace_back(*x, *y);
      }
    }
    if (static_cast<slong>(roots.size()) == n || last) break;
  }
  std::sort(roots.begin(), roots.end(), before);
  return roots;
}

}  // namespace qv::poly
