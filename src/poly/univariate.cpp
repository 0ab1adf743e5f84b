/*
 * Wraps FLINT for polynomials in one variable over the rationals. Division is a single divrem
 * call. Factorisation splits p into a signed content and a primitive integer polynomial and
 * factors that. Each factor is turned to have a positive leading coefficient, and any sign this
 * changes is moved into the content. The factors are then sorted with base_before.
 */
#include "poly/univariate.h"

#include <flint/fmpz_poly_factor.h>

#include <algorithm>

namespace qv::poly {

namespace {

// Owns one fmpz_poly_factor_t for its lifetime; copying is deleted so the clear runs exactly once.
class FactorList {
 public:
  FactorList() { fmpz_poly_factor_init(f_); }
  FactorList(const FactorList&) = delete;
  FactorList& operator=(const FactorList&) = delete;
  ~FactorList() { fmpz_poly_factor_clear(f_); }
  fmpz_poly_factor_struct* get() { return f_; }

 private:
  fmpz_poly_factor_t f_;
};

// Lower degree first, then the coefficients compared from the constant term up.
bool base_before(const Factor& a, const Factor& b) {
  const fmpz_poly_struct* p = a.base.get();
  const fmpz_poly_struct* q = b.base.get();
  if (a.base.degree() != b.base.degree()) return a.base.degree() < b.base.degree();
  for (slong i = 0; i <= a.base.degree(); ++i) {
    int c = fmpz_cmp(p->coeffs + i, q->coeffs + i);
    if (c != 0) return c < 0;
  }
  return false;
}

}  // namespace

Division divide(const RatPoly& p, const RatPoly& q) {
  Division d;
  fmpq_poly_divrem(d.quotient.get(), d.remainder.get(), p.get(), q.get());
  return d;
}

Factorisation factor_over_rationals(const RatPoly& p) {
  Factorisation result;
  // p = content * primitive, the primitive part with a positive leading coefficient.
  fmpq_poly_content(result.content.get(), p.get());
  RatPoly primitive;
  fmpq_poly_primitive_part(primitive.get(), p.get());
  Rational lead;
  fmpq_poly_get_coeff_fmpq(lead.get(), p.get(), p.degree());
  // The primitive part's leading coefficient is positive, so p's sign goes into the content: -2x +
  // 4 gives content -2 and primitive part x - 2.
  if (fmpq_sgn(lead.get()) < 0) fmpq_neg(result.content.get(), result.content.get());

  IntPoly integral;
  fmpq_poly_get_numerator(integral.get(), primitive.get());
  // A constant p has no factors; the content alone carries its value.
  if (integral.degree() < 1) return result;
  FactorList list;
  fmpz_poly_factor(list.get(), integral.get());
  // The primitive input leaves the unit 1 as the content of the list.
  for (slong i = 0; i < list.get()->num; ++i) {
    Factor f{IntPoly(), list.get()->exp[i]};
    fmpz_poly_set(f.base.get(), list.get()->p + i);
    if (fmpz_sgn(fmpz_poly_lead(f.base.get())) < 0) {
      fmpz_poly_neg(f.base.get(), f.base.get());
      // Negating a base raised to an odd power flips the product's sign, so the content flips to
      // keep p equal: (1 - x)^3 = -(x - 1)^3.
      if (f.multiplicity % 2 != 0) fmpq_neg(result.content.get(), result.content.get());
    }
    result.factors.push_back(std::move(f));
  }
  // Any negative unit left in the list is also moved into the content.
  if (fmpz_sgn(&list.get()->c) < 0) fmpq_neg(result.content.get(), result.content.get());
  std::sort(result.factors.begin(), result.factors.end(), base_before);
  return result;
}

}  // namespace qv::poly
