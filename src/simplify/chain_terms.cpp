#include "simplify/chain_terms.h"

#include <cmath>

#include "runtime/faults.h"
#include "simplify/numbers.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr std::size_t kNumberKey = 0x6e756d626572ULL;
constexpr std::size_t kFactorSeed = 0x666163746f72ULL;

std::size_t mix(std::size_t h, std::size_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

bool special_symbol(const Expr& e) {
  if (!e.is(K::var)) return false;
  const std::string& n = e.name();
  return n == "inf" || n == "c_inf" || n == "undefined" || n == "discont" || n == "zero";
}

// An int or fract the order compares by its value; complex numbers have no order among
// themselves, and huge values are infinities in disguise.
bool real_number(const Expr& e) {
  if (e.is(K::int_)) return std::isfinite(e.value()) && std::fabs(e.value()) <= kInfinityLimit;
  if (e.is(K::fract)) return std::isfinite(e.num()) && std::isfinite(e.den()) && e.den() != 0;
  return false;
}

bool orderly_expression(const Expr& e);

// A factor that is neither a number nor a product.
bool plain_factor(const Expr& e) {
  DepthGuard guard;
  switch (e.kind()) {
    case K::var: return !special_symbol(e);
    case K::f: return !e.arg().is(K::comma) && orderly_expression(e.arg());
    case K::power: {
      const Expr& base = e.left();
      const Expr& exponent = e.right();
      // e^y is placed after y itself; a call as y would sort on both sides of other calls.
      if (base.is_var("e")) return !exponent.is(K::f) && orderly_expression(exponent);
      // b^y is placed with its base b, and after y: only a number as y agrees with both.
      bool base_ok = base.is(K::var) ? !special_symbol(base) : base.is(K::f) && plain_factor(base);
      return base_ok && real_number(exponent);
    }
    default: return false;
  }
}

// A number, a plain factor, or a left-nested product of plain factors after one number.
bool term_shape(const Expr& e) {
  if (real_number(e)) return true;
  Expr rest = e;
  while (rest.is(K::mult)) {
    if (!plain_factor(rest.right())) return false;
    rest = rest.left();
  }
  if (rest.get() == e.get()) return plain_factor(e);
  return plain_factor(rest) || (real_number(rest) && !rest.is_int(0));
}

// An argument of a call or an exponent of e: a term or a left-nested sum of terms.
bool orderly_expression(const Expr& e) {
  Expr rest = e;
  while (rest.is(K::plus)) {
    if (rest.right().is(K::plus) || !term_shape(rest.right())) return false;
    rest = rest.left();
  }
  return term_shape(rest);
}

}  // namespace

bool orderly_term(const Expr& t) { return term_shape(t) && !t.is_int(0); }

bool orderly_factor(const Expr& f) {
  if (real_number(f)) return !f.is_int(0) && !f.is_int(1);
  return plain_factor(f);
}

std::size_t term_key(const Expr& t) {
  std::size_t key = kNumberKey;
  Expr rest = t;
  while (rest.is(K::mult)) {
    if (!rest.right().is_number()) key = mix(key, rest.right().hash());
    rest = rest.left();
  }
  if (!rest.is_number()) key = mix(key, rest.hash());
  return key;
}

std::size_t factor_key(const Expr& f) {
  if (f.is_number()) return kNumberKey;
  return mix(kFactorSeed, f.is(K::power) ? f.left().hash() : f.hash());
}

}  // namespace qv
