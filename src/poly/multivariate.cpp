#include "poly/multivariate.h"

#include <flint/fmpq_mpoly_factor.h>

namespace qv::poly {

namespace {

class MFactorList {
 public:
  explicit MFactorList(const PolyRing& ring) : ring_(ring) {
    fmpq_mpoly_factor_init(f_, ring_.get());
  }
  MFactorList(const MFactorList&) = delete;
  MFactorList& operator=(const MFactorList&) = delete;
  ~MFactorList() { fmpq_mpoly_factor_clear(f_, ring_.get()); }
  fmpq_mpoly_factor_struct* get() { return f_; }

 private:
  const PolyRing& ring_;
  fmpq_mpoly_factor_t f_;
};

// The sign of the leading coefficient (of the first term in the ring's order).
int leading_sign(const MPoly& p) {
  if (p.is_zero()) return 0;
  Rational c;
  fmpq_mpoly_get_term_coeff_fmpq(c.get(), p.get(), 0, p.ctx());
  return fmpq_sgn(c.get());
}

Rational content(const MPoly& p) {
  Rational c;
  fmpq_mpoly_content(c.get(), p.get(), p.ctx());
  return c;
}

bool has_integer_coefficients(const MPoly& p) { return fmpz_is_one(fmpq_denref(content(p).get())); }

// p divided by its content, with a positive leading coefficient.
void make_primitive(MPoly& p) {
  if (p.is_zero()) return;
  Rational c = content(p);
  if (leading_sign(p) < 0) fmpq_neg(c.get(), c.get());
  fmpq_mpoly_scalar_div_fmpq(p.get(), p.get(), c.get(), p.ctx());
}

void divide_exactly(MPoly& p, const MPoly& divisor) {
  MPoly q(p.ring());
  fmpq_mpoly_divides(q.get(), p.get(), divisor.get(), p.ctx());
  p = std::move(q);
}

}  // namespace

std::optional<MFactorisation> factor_multivariate(const MPoly& p) {
  MFactorList list(p.ring());
  if (!fmpq_mpoly_factor(list.get(), p.get(), p.ctx())) return std::nullopt;
  if (!fmpq_mpoly_factor_make_integral(list.get(), p.ctx())) return std::nullopt;
  MFactorisation result;
  fmpq_mpoly_factor_get_constant_fmpq(result.content.get(), list.get(), p.ctx());
  for (slong i = 0; i < fmpq_mpoly_factor_length(list.get(), p.ctx()); ++i) {
    MFactor f{MPoly(p.ring()), fmpq_mpoly_factor_get_exp_si(list.get(), i, p.ctx())};
    fmpq_mpoly_factor_get_base(f.base.get(), list.get(), i, p.ctx());
    if (leading_sign(f.base) < 0) {
      fmpq_mpoly_neg(f.base.get(), f.base.get(), p.ctx());
      if (f.multiplicity % 2 != 0) fmpq_neg(result.content.get(), result.content.get());
    }
    result.factors.push_back(std::move(f));
  }
  return result;
}

std::optional<MPoly> common_divisor(const MPoly& a, const MPoly& b) {
  MPoly g(a.ring());
  if (!fmpq_mpoly_gcd(g.get(), a.get(), b.get(), a.ctx())) return std::nullopt;
  if (g.is_zero() || !has_integer_coefficients(a) || !has_integer_coefficients(b)) return g;
  make_primitive(g);
  Integer contents;
  fmpz_gcd(contents.get(), fmpq_numref(content(a).get()), fmpq_numref(content(b).get()));
  fmpq_mpoly_scalar_mul_fmpz(g.get(), g.get(), contents.get(), g.ctx());
  return g;
}

std::optional<MDivision> divide_in_main_variable(const MPoly& p, const MPoly& q) {
  if (q.is_zero()) return std::nullopt;
  MPoly lead = coefficient_of_main_power(q, static_cast<ulong>(q.degree(0)));
  if (!lead.is_constant()) return std::nullopt;
  // With v0 first in the lexicographic order the leading term of q is a number times a power
  // of v0 alone, so FLINT's division leaves no term of degree deg_v0 q or more.
  MDivision d{MPoly(p.ring()), MPoly(p.ring())};
  fmpq_mpoly_divrem(d.quotient.get(), d.remainder.get(), p.get(), q.get(), p.ctx());
  return d;
}

std::optional<MPoly> resultant_in_main_variable(const MPoly& a, const MPoly& b) {
  MPoly r(a.ring());
  if (!fmpq_mpoly_resultant(r.get(), a.get(), b.get(), 0, a.ctx())) return std::nullopt;
  return r;
}

MPoly coefficient_of_main_power(const MPoly& p, ulong k) {
  MPoly c(p.ring());
  const slong vars[] = {0};
  const ulong exps[] = {k};
  fmpq_mpoly_get_coeff_vars_ui(c.get(), p.get(), vars, exps, 1, p.ctx());
  return c;
}

RatPoly as_univariate(const MPoly& p) {
  RatPoly u;
  fmpq_mpoly_get_fmpq_poly(u.get(), p.get(), 0, p.ctx());
  return u;
}

bool reduce_fraction(MPoly& n, MPoly& d) {
  MPoly g(n.ring());
  if (!fmpq_mpoly_gcd(g.get(), n.get(), d.get(), n.ctx())) return false;
  divide_exactly(n, g);
  divide_exactly(d, g);
  if (n.is_zero()) {
    fmpq_mpoly_one(d.get(), d.ctx());
    return true;
  }
  // n / d = (sign * cn / cd) * primitive(n) / primitive(d), and the scale is p / q in lowest
  // terms: p goes to the numerator, q to the denominator.
  Rational scale;
  fmpq_div(scale.get(), content(n).get(), content(d).get());
  if (leading_sign(n) * leading_sign(d) < 0) fmpq_neg(scale.get(), scale.get());
  make_primitive(n);
  make_primitive(d);
  fmpq_mpoly_scalar_mul_fmpz(n.get(), n.get(), fmpq_numref(scale.get()), n.ctx());
  fmpq_mpoly_scalar_mul_fmpz(d.get(), d.get(), fmpq_denref(scale.get()), d.ctx());
  return true;
}

}  // namespace qv::poly
