#include "poly/partial_fractions.h"

#include "poly/univariate.h"

namespace qv::poly {

namespace {

RatPoly power_of(const IntPoly& base, slong power) {
  RatPoly p(base);
  fmpq_poly_pow(p.get(), p.get(), static_cast<ulong>(power));
  return p;
}

RatPoly product(const RatPoly& a, const RatPoly& b) {
  RatPoly p;
  fmpq_poly_mul(p.get(), a.get(), b.get());
  return p;
}

// The inverse of a modulo m; a and m are coprime.
RatPoly inverse_modulo(const RatPoly& a, const RatPoly& m) {
  RatPoly g;
  RatPoly s;
  RatPoly t;
  fmpq_poly_xgcd(g.get(), s.get(), t.get(), a.get(), m.get());
  return s;
}

}  // namespace

PartialFractions partial_fractions(const RatPoly& n, const RatPoly& d) {
  Division whole = divide(n, d);
  PartialFractions result{std::move(whole.quotient), {}};
  Factorisation f = factor_over_rationals(d);
  // remainder / d = r / (product of the prime powers): the part over each prime power p^e is
  // r times the inverse of the other prime powers, modulo p^e (Chinese remainders).
  RatPoly r;
  fmpq_poly_scalar_div_fmpq(r.get(), whole.remainder.get(), f.content.get());
  RatPoly all;
  fmpq_poly_scalar_div_fmpq(all.get(), d.get(), f.content.get());
  for (std::size_t i = 0; i < f.factors.size(); ++i) {
    RatPoly prime_power = power_of(f.factors[i].base, f.factors[i].multiplicity);
    RatPoly others;
    fmpq_poly_div(others.get(), all.get(), prime_power.get());
    RatPoly part;
    fmpq_poly_rem(part.get(), product(r, inverse_modulo(others, prime_power)).get(),
                  prime_power.get());
    // part / p^e = sum of c_k / p^(e - k) where part = sum of c_k p^k, deg c_k < deg p
    const Factor& prime = f.factors[i];
    RatPoly base(prime.base);
    std::vector<FractionTerm> terms;
    for (slong k = 0; k < prime.multiplicity; ++k) {
      Division step = divide(part, base);
      if (!step.remainder.is_zero()) {
        terms.push_back({std::move(step.remainder), prime.base, prime.multiplicity - k});
      }
      part = std::move(step.quotient);
    }
    for (auto t = terms.rbegin(); t != terms.rend(); ++t) result.fractions.push_back(*t);
  }
  return result;
}

}  // namespace qv::poly
