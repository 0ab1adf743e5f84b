/*
 * Tools shared by the integration rules. They give a size-bounded way back into the registered
 * inte command for sub-problems, flatten and rebuild sums and products, and count nodes. They also
 * turn doubles into exact int or fract nodes, read numeric polynomial coefficients and linear
 * forms, and name fresh variables. Coefficient vectors are indexed by degree, lowest first.
 * FreshVariable instances share one thread-local counter, so nested substitutions get distinct
 * names.
 */
#include "calculus/integral_tools.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "calculus/integral.h"
#include "model/name_registry.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"

namespace qv {

namespace {
// The node limit above which full_integral refuses a sub-problem.
constexpr std::size_t kMaxSubproblemNodes = 80;
}  // namespace

Expr full_integral(Workspace& ws, const Expr& f, const Expr& x) {
  // A sub-problem this large comes from a search gone astray; the rules for products would
  // make it larger still at every step.
  if (node_count(f) > kMaxSubproblemNodes) return Expr();
  // The command as registered, so that a sub-problem gets the library's methods too.
  const NameHandler* inte = ws.names.find("inte", NameKind::command);
  if (!inte) return Expr();
  // The integrand and the variable are passed as one comma node, the form the command takes.
  std::optional<Expr> r = (*inte)(ws, make_comma(f, x));
  // An empty optional and an empty Expr both come back as an empty Expr; anything else is reduced
  // first.
  return r && *r ? reduce(ws, *r) : Expr();
}

Expr solved_integral(Workspace& ws, const Expr& f, const Expr& x) {
  Expr r = full_integral(ws, f, x);
  // A result for which holds_integral is true is treated as no answer.
  return r && !holds_integral(r) ? r : Expr();
}

namespace {

// Only mult nodes are split, left to right; a quotient or power stays one factor.
void collect_factors(const Expr& e, std::vector<Expr>& out) {
  if (e.is(ExprKind::mult)) {
    collect_factors(e.left(), out);
    collect_factors(e.right(), out);
  } else {
    out.push_back(e);
  }
}

// The right side of a minus and the inside of a negation flip the sign: a - (b - c) gives a, -b
// and c.
void collect_terms(const Expr& e, bool negated, std::vector<Expr>& out) {
  if (e.is(ExprKind::plus)) {
    collect_terms(e.left(), negated, out);
    collect_terms(e.right(), negated, out);
  } else if (e.is(ExprKind::minus)) {
    collect_terms(e.left(), negated, out);
    collect_terms(e.right(), !negated, out);
  } else if (e.is(ExprKind::sign)) {
    collect_terms(e.arg(), !negated, out);
  } else {
    out.push_back(negated ? make_sign(e) : e);
  }
}

// Polynomial product by convolution: {1, 1} times {1, 1}, i.e. (1 + x)^2, gives {1, 2, 1}.
Coefficients times(const Coefficients& a, const Coefficients& b) {
  Coefficients c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  }
  return c;
}

// a is taken by value and padded to the longer length; sign -1 turns the sum into a difference.
Coefficients plus(Coefficients a, const Coefficients& b, double sign) {
  if (a.size() < b.size()) a.resize(b.size(), 0.0);
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += sign * b[i];
  return a;
}

// Drops zero leading coefficients but keeps at least one entry, so the zero polynomial stays {0}.
void trim(Coefficients& c) {
  while (c.size() > 1 && c.back() == 0.0) c.pop_back();
}

}  // namespace

std::vector<Expr> factors_of(const Expr& e) {
  std::vector<Expr> out;
  collect_factors(e, out);
  return out;
}

std::vector<Expr> terms_of(const Expr& e) {
  std::vector<Expr> out;
  collect_terms(e, false, out);
  return out;
}

// An empty list gives 1 and a single factor is returned bare; otherwise the product nests to the
// left.
Expr product_of(const std::vector<Expr>& factors) {
  Expr p;
  for (const Expr& f : factors) p = p ? make_mult(p, f) : f;
  return p ? p : make_int(1);
}

// An empty list gives 0; terms nest to the left as for products.
Expr sum_of(const std::vector<Expr>& terms) {
  Expr s;
  for (const Expr& t : terms) s = s ? make_plus(s, t) : t;
  return s ? s : make_int(0);
}

std::size_t node_count(const Expr& e) {
  // An empty Expr counts as no nodes; each node counts itself plus the nodes of its arguments.
  if (!e) return 0;
  switch (e.kind()) {
    case ExprKind::f:
    case ExprKind::sign:
    case ExprKind::blan: return 1 + node_count(e.arg());
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power:
    case ExprKind::comma:
    case ExprKind::eq:
    case ExprKind::opl: return 1 + node_count(e.left()) + node_count(e.right());
    default: return 1;
  }
}

Expr exact_number(double v) {
  // Whole and non-finite values stay int nodes.
  if (!std::isfinite(v) || v == std::floor(v)) return make_int(v);
  // The first denominator q where round(v q)/q equals v exactly is the smallest, so the fraction
  // is in lowest terms. For 0.75, q = 2 and q = 3 miss and q = 4 gives 3/4. A value matched by no
  // q up to 10000 stays an int node holding a non-whole number.
  for (double q = 2.0; q <= 10000.0; q += 1.0) {
    const double p = std::round(v * q);
    if (p / q == v) return make_fract(p, q);
  }
  return make_int(v);
}

std::optional<double> real_of(const Expr& e) {
  if (e.is(ExprKind::int_)) return e.value();
  if (e.is(ExprKind::fract) && e.den() != 0.0) return e.num() / e.den();
  return std::nullopt;
}

std::optional<Coefficients> polynomial_in(const Expr& e, const Expr& x, int max_degree) {
  if (expr_same(e, x)) return Coefficients{0.0, 1.0};
  // Only numbers count as coefficients; any other symbol fails through the default case.
  if (auto v = real_of(e)) return Coefficients{*v};
  std::optional<Coefficients> a;
  std::optional<Coefficients> b;
  switch (e.kind()) {
    case ExprKind::sign:
      // A negation is 0 minus the polynomial.
      if ((a = polynomial_in(e.arg(), x, max_degree))) return plus({0.0}, *a, -1.0);
      return std::nullopt;
    case ExprKind::plus:
    case ExprKind::minus:
      a = polynomial_in(e.left(), x, max_degree);
      if (a) b = polynomial_in(e.right(), x, max_degree);
      if (!a || !b) return std::nullopt;
      return plus(*a, *b, e.is(ExprKind::plus) ? 1.0 : -1.0);
    case ExprKind::mult: {
      a = polynomial_in(e.left(), x, max_degree);
      if (a) b = polynomial_in(e.right(), x, max_degree);
      if (!a || !b) return std::nullopt;
      Coefficients c = times(*a, *b);
      trim(c);
      // Products are checked against max_degree after trailing zeros are dropped.
      if (static_cast<int>(c.size()) - 1 > max_degree) return std::nullopt;
      return c;
    }
    case ExprKind::power: {
      auto n = real_of(e.right());
      // The exponent must be a whole number from 0 to max_degree; negative or fractional powers
      // are not polynomial.
      if (!n || *n < 0.0 || *n != std::floor(*n) || *n > max_degree) return std::nullopt;
      a = polynomial_in(e.left(), x, max_degree);
      if (!a) return std::nullopt;
      Coefficients c{1.0};
      // The power is built by repeated multiplication, checking the degree at each step: (x + 1)^2
      // goes {1} -> {1, 1} -> {1, 2, 1}.
      for (int k = 0; k < static_cast<int>(*n); ++k) {
        c = times(c, *a);
        trim(c);
        if (static_cast<int>(c.size()) - 1 > max_degree) return std::nullopt;
      }
      return c;
    }
    default: return std::nullopt;
  }
}

bool is_rational_in(const Expr& e, const Expr& x) {
  if (expr_same(e, x) || real_of(e)) return true;
  switch (e.kind()) {
    case ExprKind::sign: return is_rational_in(e.arg(), x);
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide: return is_rational_in(e.left(), x) && is_rational_in(e.right(), x);
    case ExprKind::power: {
      auto n = real_of(e.right());
      // Negative whole powers are allowed, since 1/x^2 is still rational.
      return n && *n == std::floor(*n) && is_rational_in(e.left(), x);
    }
    default: return false;
  }
}

Expr polynomial_tree(const Coefficients& c, const Expr& x) {
  std::vector<Expr> terms;
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k] == 0.0) continue;
    Expr power = k == 0   ? make_int(1)
                 : k == 1 ? x
                          : make_power(x, make_int(static_cast<double>(k)));
    // A zero coefficient gives no term, so an all-zero vector becomes 0 through sum_of; the
    // constant term is built as c times 1.
    terms.push_back(make_mult(exact_number(c[k]), power));
  }
  return sum_of(terms);
}

std::optional<std::pair<double, double>> linear_in(const Expr& u, const Expr& x) {
  auto c = polynomial_in(u, x, 1);
  // Returns (slope, intercept); a constant, or an expression with a zero slope, gives none, and
  // with degree limit 1 a product like x x already fails.
  if (!c || c->size() != 2 || (*c)[1] == 0.0) return std::nullopt;
  return std::pair{(*c)[1], (*c)[0]};
}

namespace {
// How many fresh variables are in use; the next one takes the next name.
thread_local int fresh_in_use = 0;
}  // namespace

// Nested instances take #u1, #u2 and so on; the destructor gives the number back, so the next name
// is reused once the innermost instance ends.
FreshVariable::FreshVariable() : var_(make_var("#u" + std::to_string(++fresh_in_use))) {}

FreshVariable::~FreshVariable() { --fresh_in_use; }

bool split_arguments(const Expr& arg, Expr& f, Expr& x) {
  // A left part that is itself a comma means more than two arguments, and a numeric second
  // argument cannot be the variable.
  if (!arg.is(ExprKind::comma) || arg.left().is(ExprKind::comma)) return false;
  f = arg.left();
  x = arg.right();
  return !x.is_number();
}

}  // namespace qv
