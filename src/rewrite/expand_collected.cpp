// Why the collected sum reduces as expand_step's tree does. expand_step writes (a + b)^n out
// as a sum of products of the factors 2, a and b, every product multiplied out, and reduce
// collects them: each product simplifies to c a^i b^j, like terms add up, and the sum is
// sorted. When a and b are symbols or whole numbers whose every copy simplifies alike, and no
// coefficient reaches 2^53 (so every partial sum on the way is exact, all products of one term
// having the same sign), the order in which the products are added does not change the sum:
// it is the binomial coefficients' sum, which is what the collected terms reduce to.
#include "rewrite/expand_collected.h"

#include <cmath>
#include <optional>
#include <vector>

#include "rewrite/expand_multinomial.h"
#include "rewrite/expand_step.h"
#include "rewrite/plain_operand.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr long double kExactWhole = 9007199254740992.0L;  // 2^53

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
  if (!rules_only(ws) || !e.is(K::power) || !e.right().is(K::int_)) return expand_step(e);
  const Expr& base = e.left();
  double n = e.right().value();
  if (!(base.is(K::plus) || base.is(K::minus)) || !(n >= 2) || n > 1000 || std::floor(n) != n) {
    return expand_step(e);
  }
  const Expr& a = base.left();
  const Expr& b = base.right();
  int whole = static_cast<int>(n);
  if (plain_operand(ws, a) && plain_operand(ws, b) && coefficients_exact(a, b, whole)) {
    return collected_terms(a, b, whole, base.is(K::minus));
  }
  if (std::optional<Expr> reduced = reduced_multinomial_expansion(ws, e)) return *reduced;
  return expand_step(e);
}

}  // namespace qv
