#include "poly/quadratic_roots.h"

namespace qv::poly {

namespace {

// Square factors are taken out for the primes up to this bound, and a square cofactor at the
// end; a larger square factor can stay under the root, which is then only less simple.
constexpr ulong kSquareSearchBound = 4096;

// n = s^2 * m: divides the squares out of n into s.
void take_out_squares(Integer& n, Integer& s) {
  Integer square;
  Integer remainder;
  Integer quotient;
  for (ulong p = 2; p <= kSquareSearchBound; p += (p == 2 ? 1 : 2)) {
    fmpz_set_ui(square.get(), p * p);
    if (fmpz_cmp(square.get(), n.get()) > 0) break;
    for (;;) {
      fmpz_fdiv_qr(quotient.get(), remainder.get(), n.get(), square.get());
      if (!fmpz_is_zero(remainder.get())) break;
      n = quotient;
      fmpz_mul_ui(s.get(), s.get(), p);
    }
  }
  if (fmpz_is_square(n.get())) {
    Integer root;
    fmpz_sqrt(root.get(), n.get());
    fmpz_mul(s.get(), s.get(), root.get());
    fmpz_one(n.get());
  }
}

}  // namespace

QuadraticRoots quadratic_roots(const IntPoly& q) {
  const fmpz* c = q.get()->coeffs;
  const fmpz* b = q.get()->coeffs + 1;
  const fmpz* a = q.get()->coeffs + 2;
  QuadraticRoots roots;
  // discriminant b^2 - 4ac
  Integer d;
  fmpz_mul(d.get(), a, c);
  fmpz_mul_si(d.get(), d.get(), -4);
  fmpz_addmul(d.get(), b, b);
  roots.imaginary = fmpz_sgn(d.get()) < 0;
  fmpz_abs(d.get(), d.get());
  Integer s(1);
  take_out_squares(d, s);
  roots.radicand = d;
  Integer two_a;
  fmpz_mul_si(two_a.get(), a, 2);
  Integer minus_b;
  fmpz_neg(minus_b.get(), b);
  fmpq_set_fmpz_frac(roots.center.get(), minus_b.get(), two_a.get());
  fmpq_set_fmpz_frac(roots.scale.get(), s.get(), two_a.get());
  fmpq_abs(roots.scale.get(), roots.scale.get());
  return roots;
}

}  // namespace qv::poly
