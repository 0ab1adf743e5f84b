// Why the collected sum reduces as expand_step's tree does. expand_step writes (a + b)^n out
// as a sum of products of the factors 2, a and b, every product multiplied out, and reduce
// collects them: each product simplifies to c a^i b^j, like terms add up, and the sum is
// sorted. When a and b are symbols or whole numbers whose every copy simplifies alike, and no
// coefficient reaches 2^53 (so every partial sum on the way is exact, all products of one term
// having the same sign), the order in which the products are added does not change the sum:
// it is the binomial coefficients' sum, which is what the collected terms reduce to.
#include "rewrite/expand_collected.h"

#include <cmath>
#include <string>
#include <vector>

#include "rewrite/expand_step.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr long double kExactWhole = 9007199254740992.0L;  // 2^53

// A symbol or a whole number that every copy of the product rules meets alike: no special
// symbol, no random number or screen query (each copy would draw its own), no constant that
// numeric on would turn into a decimal, and not e (the order puts e before x but e^2 after x,
// so the products of e, e^2 and x do not all come out alike).
bool plain_operand(const Workspace& ws, const Expr& e) {
  if (e.is(K::int_)) {
    double v = e.value();
    return v != 0 && std::floor(v) == v && std::fabs(v) < kExactWhole;
  }
  if (!e.is(K::var)) return false;
  const std::string& n = e.name();
  if (n == "inf" || n == "c_inf" || n == "undefined" || n == "discont" || n == "zero" ||
      n == "random" || n == "e") {
    return false;
  }
  return !ws.names.find(n, NameKind::query) &&
         !(ws.store.constant_value(n) && ws.store.switch_is("numeric", "on"));
}

// |c a^i b^j| for the largest term, where a number operand counts with its magnitude and a
// symbol as 1; none of them may reach 2^53.
bool coefficients_exact(const Expr& a, const Expr& b, int n) {
  long double ma = a.is(K::int_) ? std::fabs(static_cast<long double>(a.value())) : 1.0L;
  long double mb = b.is(K::int_) ? std::fabs(static_cast<long double>(b.value())) : 1.0L;
  long double binomial = 1.0L;  // C(n, j)
  for (int j = 0; j <= n; ++j) {
    long double term = binomial * std::pow(ma, n - j) * std::pow(mb, j);
    if (!(term < kExactWhole)) return false;
    binomial = binomial * (n - j) / (j + 1);
  }
  return true;
}

// c a^(n-j) b^j for j = 0 .. n, as a sum for reduce to simplify and sort.
Expr collected_terms(const Expr& a, const Expr& b, int n, bool difference) {
  Expr sum;
  double binomial = 1.0;
  for (int j = 0; j <= n; ++j) {
    double c = difference && j % 2 == 1 ? -binomial : binomial;
    Expr term = make_mult(make_mult(make_int(c), make_power(a, make_int(n - j))),
                          make_power(b, make_int(j)));
    sum = sum ? make_plus(sum, term) : term;
    binomial = binomial * (n - j) / (j + 1);
  }
  return sum;
}

}  // namespace

Expr expand_collected(Workspace& ws, const Expr& e) {
  // The products are simplified as the product rules see them only while no user value stands
  // for a sum, product or power.
  const KeyedEntries& getvar = ws.store.getvar;
  bool rules_only = getvar.keys_of_kind(K::plus) == 0 && getvar.keys_of_kind(K::mult) == 0 &&
                    getvar.keys_of_kind(K::power) == 0;
  if (!rules_only || !e.is(K::power) || !e.right().is(K::int_)) return expand_step(e);
  const Expr& base = e.left();
  double n = e.right().value();
  if (!(base.is(K::plus) || base.is(K::minus)) || !(n >= 2) || n > 1000 || std::floor(n) != n) {
    return expand_step(e);
  }
  const Expr& a = base.left();
  const Expr& b = base.right();
  int whole = static_cast<int>(n);
  if (!plain_operand(ws, a) || !plain_operand(ws, b) || !coefficients_exact(a, b, whole)) {
    return expand_step(e);
  }
  return collected_terms(a, b, whole, base.is(K::minus));
}

}  // namespace qv
