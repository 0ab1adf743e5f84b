// roots(P, x): the complex roots of a polynomial in x with rational coefficients, each as often
// as its multiplicity. Roots of factors of degree 1 and 2 are exact; the others are the
// nearest doubles.
#include <algorithm>
#include <cmath>
#include <complex>

#include "poly/exact_numbers.h"
#include "poly/multivariate.h"
#include "poly/numeric_roots.h"
#include "poly/poly_functions.h"
#include "poly/poly_limits.h"
#include "poly/quadratic_roots.h"
#include "poly/tree_builder.h"
#include "poly/univariate.h"

namespace qv {

namespace {

using poly::Rational;

struct Root {
  std::complex<double> value;  // orders the list
  Expr tree;
};

// scale * sqrt(radicand) as written. The simplifier joins s sqrt(s) into s^1.5, so such a
// part is written sqrt(s^3) instead.
struct Surd {
  Rational scale;
  Rational radicand;
};

Surd written_surd(const poly::QuadraticRoots& q) {
  Surd s{q.scale, Rational(q.radicand)};
  if (fmpq_equal(s.scale.get(), s.radicand.get())) {
    fmpq_pow_si(s.radicand.get(), s.radicand.get(), 3);
    fmpq_one(s.scale.get());
  }
  return s;
}

// center + sign * surd (* i)
Root quadratic_root(const poly::QuadraticRoots& q, const Surd& surd, int sign) {
  Rational scale = surd.scale;
  if (sign < 0) fmpq_neg(scale.get(), scale.get());
  double radicand = poly::nearest_double(surd.radicand);
  Expr part = number_tree(scale);
  if (radicand != 1) part = make_mult(part, make_power(make_int(radicand), make_int(0.5)));
  if (q.imaginary) part = make_mult(part, make_complex(0, 1));
  double size = poly::nearest_double(scale) * std::sqrt(radicand);
  double center = poly::nearest_double(q.center);
  std::complex<double> value =
      q.imaginary ? std::complex<double>(center, size) : std::complex<double>(center + size, 0);
  return {value, make_plus(number_tree(q.center), part)};
}

void add_roots(const poly::IntPoly& base, std::vector<Root>& roots) {
  if (base.degree() == 1) {
    // a x + b -> -b/a
    Rational r;
    fmpq_set_fmpz_frac(r.get(), base.get()->coeffs, base.get()->coeffs + 1);
    fmpq_neg(r.get(), r.get());
    roots.push_back({{poly::nearest_double(r), 0}, number_tree(r)});
    return;
  }
  if (base.degree() == 2) {
    poly::QuadraticRoots q = poly::quadratic_roots(base);
    Surd surd = written_surd(q);
    // A radicand beyond the exact doubles would be rounded under the root: numeric then.
    if (poly::is_exact_double(surd.radicand)) {
      roots.push_back(quadratic_root(q, surd, -1));
      roots.push_back(quadratic_root(q, surd, 1));
      return;
    }
  }
  for (const std::complex<double>& z : poly::numeric_roots(base)) {
    roots.push_back({z, make_complex(z.real(), z.imag())});
  }
}

bool before(const Root& a, const Root& b) {
  if (a.value.real() != b.value.real()) return a.value.real() < b.value.real();
  return a.value.imag() < b.value.imag();
}

// A constant has no roots, and the language has no empty list: roots(5, x) stays a call.
std::optional<PolyReading> read_roots(const std::vector<Expr>& args) {
  if (args.size() != 2) return std::nullopt;
  std::optional<PolyReading> r =
      read_polynomials({args[0]}, {args[1]}, {.other_symbols = false, .quotients = false});
  if (!r) return r;
  slong degree = r->forms[0].numerator.degree(0);
  if (degree < 1 || degree > kMaxNumericRootsDegree) return std::nullopt;
  return r;
}

Expr compute_roots(Workspace& ws, const std::vector<Expr>&, PolyReading& input) {
  poly::RatPoly p = poly::as_univariate(input.forms[0].numerator);
  std::vector<Root> roots;
  for (const poly::Factor& factor : poly::factor_over_rationals(p).factors) {
    std::vector<Root> once;
    add_roots(factor.base, once);
    for (slong k = 0; k < factor.multiplicity; ++k) {
      roots.insert(roots.end(), once.begin(), once.end());
    }
  }
  std::stable_sort(roots.begin(), roots.end(), before);
  std::vector<Expr> trees;
  for (const Root& r : roots) trees.push_back(r.tree);
  return simplified(ws, list_tree(trees));
}

}  // namespace

const PolyFunction kRootsFunction{"roots", read_roots, compute_roots};

}  // namespace qv
