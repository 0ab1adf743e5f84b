// Why a sum of such sums needs no rules. Every term is a positive monomial (a whole coefficient
// below 2^53 times powers of symbols), and the product rules write each as the one canonical
// product of its factors. The sum rules add a term to a sorted sum with no two terms alike by
// placing it where the canonical order puts it, or, when a term is alike (the same symbols and
// exponents), by replacing that term with their sum: the product rules' canonical product of
// the added coefficients and the symbols. Positive terms never cancel, and two such terms with
// different symbols are ordered by their symbols alone, so the sum stays sorted and it does not
// matter in which order or bracketing the terms come: the result is the sorted sum of the
// added-up monomials.
#include "rewrite/monomial_sums.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "simplify/product_rules.h"
#include "simplify/term_order.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr int kBits = 8;
constexpr long long kLargestExponent = (1 << kBits) - 1;
constexpr double kExactWhole = 9007199254740992.0;  // 2^53

int exponent_of(Exponents exponents, std::size_t symbol) {
  return static_cast<int>((exponents >> (kBits * symbol)) & kLargestExponent);
}

void sort_by_exponents(Monomials& sum) {
  std::sort(sum.begin(), sum.end(),
            [](const Monomial& a, const Monomial& b) { return a.exponents < b.exponents; });
}

}  // namespace

bool MonomialSums::fit(std::size_t symbols, long long largest_exponent) {
  return symbols <= 64 / kBits && largest_exponent <= kLargestExponent;
}

MonomialSums::MonomialSums(Workspace& ws, std::vector<std::string> symbols)
    : ws_(ws), symbols_(std::move(symbols)) {}

bool MonomialSums::read_monomial(const Expr& t, double& coefficient, Exponents& exponents) const {
  if (t.is(K::mult)) {
    return read_monomial(t.left(), coefficient, exponents) &&
           read_monomial(t.right(), coefficient, exponents);
  }
  if (t.is(K::int_)) {
    double v = t.value();
    if (!(v >= 1) || std::floor(v) != v) return false;
    coefficient *= v;
    return coefficient < kExactWhole;
  }
  const Expr& base = t.is(K::power) ? t.left() : t;
  long long power = 1;
  if (t.is(K::power)) {
    const Expr& k = t.right();
    if (!k.is(K::int_) || !(k.value() >= 2) || k.value() > kLargestExponent ||
        std::floor(k.value()) != k.value()) {
      return false;
    }
    power = static_cast<long long>(k.value());
  }
  if (!base.is(K::var)) return false;
  auto symbol = std::find(symbols_.begin(), symbols_.end(), base.name());
  if (symbol == symbols_.end()) return false;
  auto index = static_cast<std::size_t>(symbol - symbols_.begin());
  long long total = exponent_of(exponents, index) + power;
  if (total > kLargestExponent) return false;
  exponents += static_cast<Exponents>(power) << (kBits * index);
  return true;
}

std::shared_ptr<const Monomials> MonomialSums::read(const Expr& value) const {
  std::vector<Expr> terms;
  Expr node = value;
  while (node.is(K::plus)) {
    terms.push_back(node.right());
    node = node.left();
  }
  terms.push_back(node);
  std::reverse(terms.begin(), terms.end());
  auto sum = std::make_shared<Monomials>();
  sum->reserve(terms.size());
  for (std::size_t k = 0; k < terms.size(); ++k) {
    double coefficient = 1;
    Exponents exponents = 0;
    if (!read_monomial(terms[k], coefficient, exponents)) return nullptr;
    if (k > 0 && !term_after(terms[k], terms[k - 1])) return nullptr;
    sum->push_back(Monomial{exponents, coefficient, terms[k]});
  }
  sort_by_exponents(*sum);
  auto alike = std::adjacent_find(sum->begin(), sum->end(), [](const auto& a, const auto& b) {
    return a.exponents == b.exponents;
  });
  return alike == sum->end() ? sum : nullptr;
}

std::shared_ptr<const Monomials> MonomialSums::add(const std::vector<const Monomials*>& sums) {
  auto total = std::make_shared<Monomials>(*sums.front());
  Monomials merged;
  for (auto it = sums.begin() + 1; it != sums.end(); ++it) {
    merged.clear();
    merged.reserve(total->size() + (*it)->size());
    auto a = total->begin();
    auto b = (*it)->begin();
    while (a != total->end() || b != (*it)->end()) {
      if (b == (*it)->end() || (a != total->end() && a->exponents < b->exponents)) {
        merged.push_back(*a++);
      } else if (a == total->end() || b->exponents < a->exponents) {
        merged.push_back(*b++);
      } else {
        merged.push_back(Monomial{a->exponents, a->coefficient + b->coefficient, Expr()});
        ++a;
        ++b;
      }
    }
    total->swap(merged);
  }
  return total;
}

std::shared_ptr<const Monomials> MonomialSums::multiply(const Monomials& a, const Monomials& b) {
  Monomials products;
  products.reserve(a.size() * b.size());
  for (const Monomial& ta : a) {
    for (const Monomial& tb : b) {
      // every exponent stays within its eight bits (see fit)
      products.push_back(
          Monomial{ta.exponents + tb.exponents, ta.coefficient * tb.coefficient, Expr()});
    }
  }
  sort_by_exponents(products);
  auto collected = std::make_shared<Monomials>();
  for (const Monomial& t : products) {
    if (!collected->empty() && collected->back().exponents == t.exponents) {
      collected->back().coefficient += t.coefficient;
    } else {
      collected->push_back(t);
    }
  }
  return collected;
}

const MonomialSums::Product& MonomialSums::symbols_product(Exponents exponents) {
  auto found = products_.find(exponents);
  if (found != products_.end()) return found->second;
  Product product;
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    int k = exponent_of(exponents, i);
    if (k == 0) continue;
    Expr factor = make_var(symbols_[i]);
    if (k > 1) factor = make_power(factor, make_int(k));
    product.tree = product.tree ? multiply_factors(ws_, product.tree, factor) : factor;
  }
  for (Expr rest = product.tree; rest; rest = rest.is(K::mult) ? rest.left() : Expr()) {
    product.factors.push_back(rest.is(K::mult) ? rest.right() : rest);
  }
  std::reverse(product.factors.begin(), product.factors.end());
  // The product rules put a number before every symbol's power; the one trial shows it for
  // these symbols, whatever the number.
  Expr trial = make_int(2);
  for (const Expr& f : product.factors) trial = make_mult(trial, f);
  product.coefficient_in_front = expr_same(trial, multiply_factors(ws_, make_int(2), product.tree));
  return products_.emplace(exponents, std::move(product)).first->second;
}

// The product rules' tree of the coefficient times the symbols' powers.
Expr MonomialSums::monomial(double coefficient, Exponents exponents) {
  if (exponents == 0) return make_int(coefficient);
  const Product& product = symbols_product(exponents);
  if (coefficient == 1) return product.tree;
  if (!product.coefficient_in_front) {
    return multiply_factors(ws_, make_int(coefficient), product.tree);
  }
  Expr tree = make_int(coefficient);
  for (const Expr& f : product.factors) tree = make_mult(tree, f);
  return tree;
}

// The rules multiply s (a sum) by a sum c term by term, c's plus nodes kept ((a (b1 + b2) ->
// a b1 + a b2, first), and by each term t of c in turn, s's plus nodes kept ((a1 + a2) b ->
// a1 b + a2 b; a product t is taken factor by factor, each distributed over the sum of the
// products before), joined by plain sums; s times 1 is s. Each product of two monomials is
// the canonical one. Before distributing, x x -> x^2 would square s times a part of c equal
// to s.
Expr MonomialSums::distribute(const Expr& s, const Expr& c) {
  if (expr_same(s, c)) return Expr();
  if (c.is(K::plus)) {
    Expr first = distribute(s, c.left());
    Expr second = first ? distribute(s, c.right()) : Expr();
    return second ? make_plus(first, second) : Expr();
  }
  if (c.is_int(1)) return s;
  double coefficient = 1;
  Exponents exponents = 0;
  if (!read_monomial(c, coefficient, exponents)) return Expr();
  return times(s, coefficient, exponents);
}

// Each term of s times the monomial, s's plus nodes kept.
Expr MonomialSums::times(const Expr& s, double coefficient, Exponents exponents) {
  if (s.is(K::plus)) {
    Expr first = times(s.left(), coefficient, exponents);
    Expr second = first ? times(s.right(), coefficient, exponents) : Expr();
    return second ? make_plus(first, second) : Expr();
  }
  double c = 1;
  Exponents e = 0;
  if (!read_monomial(s, c, e)) return Expr();
  return monomial(c * coefficient, e + exponents);
}

Expr MonomialSums::write(const Monomials& sum) {
  std::vector<Expr> terms;
  terms.reserve(sum.size());
  for (const Monomial& term : sum) {
    terms.push_back(term.tree ? term.tree : monomial(term.coefficient, term.exponents));
  }
  std::sort(terms.begin(), terms.end(),
            [](const Expr& a, const Expr& b) { return term_after(b, a); });
  Expr tree = terms.front();
  for (std::size_t k = 1; k < terms.size(); ++k) tree = make_plus(tree, terms[k]);
  return tree;
}

}  // namespace qv
