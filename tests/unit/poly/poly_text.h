// Polynomials written as text for the kernel tests: read with FLINT's parser, written in
// FLINT's compact notation (x^2-2*x+2).
#pragma once

#include <flint/flint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "poly/flint_handles.h"
#include "poly/multivariate.h"
#include "poly/univariate.h"

namespace qv::poly::testing_text {

// FLINT's text without blanks, so that every writer of FLINT gives the same form.
inline std::string take(char* s) {
  std::string text;
  for (const char* c = s; *c != '\0'; ++c) {
    if (*c != ' ') text += *c;
  }
  flint_free(s);
  return text;
}

// The ring Q[x, a, b, c] of the multivariate tests, x the main variable.
// FLINT takes the names as a non-const array.
inline const char* kVariables[] = {"x", "a", "b", "c"};

inline MPoly mpoly(const PolyRing& ring, const char* text) {
  MPoly p(ring);
  fmpq_mpoly_set_str_pretty(p.get(), text, kVariables, ring.get());
  return p;
}

inline RatPoly rat_poly(const char* text) {
  PolyRing ring(1);
  MPoly p = mpoly(ring, text);
  RatPoly u;
  fmpq_mpoly_get_fmpq_poly(u.get(), p.get(), 0, ring.get());
  return u;
}

inline std::string text(const MPoly& p) {
  return take(fmpq_mpoly_get_str_pretty(p.get(), kVariables, p.ctx()));
}
inline std::string text(const RatPoly& p) { return take(fmpq_poly_get_str_pretty(p.get(), "x")); }
inline std::string text(const IntPoly& p) { return take(fmpz_poly_get_str_pretty(p.get(), "x")); }
inline std::string text(const Rational& q) { return take(fmpq_get_str(nullptr, 10, q.get())); }

// content (base)^multiplicity ..., the multiplicity left out when it is 1; the factors in
// the kernel's order, or sorted by their text where that order is FLINT's own.
template <typename Factors>
std::string factors_text(const Factors& f, bool sorted = false) {
  std::vector<std::string> parts;
  for (const auto& factor : f.factors) {
    std::string part = " (" + text(factor.base) + ")";
    if (factor.multiplicity != 1) part += "^" + std::to_string(factor.multiplicity);
    parts.push_back(part);
  }
  if (sorted) std::sort(parts.begin(), parts.end());
  std::string s = text(f.content);
  for (const std::string& part : parts) s += part;
  return s;
}

}  // namespace qv::poly::testing_text
