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
    if (!sum->emplace(exponents, Monomial{coefficient, terms[k]}).second) return nullptr;
  }
  return sum;
}

std::shared_ptr<const Monomials> MonomialSums::add(const std::vector<const Monomials*>& sums) {
  auto largest = std::max_element(
      sums.begin(), sums.end(), [](const auto* a, const auto* b) { return a->size() < b->size(); });
  auto total = std::make_shared<Monomials>(**largest);
  for (auto it = sums.begin(); it != sums.end(); ++it) {
    if (it == largest) continue;
    for (const auto& [exponents, term] : **it) {
      auto [at, added] = total->emplace(exponents, term);
      if (added) continue;
      at->second.coefficient += term.coefficient;
      at->second.tree = Expr();
    }
  }
  return total;
}

std::shared_ptr<const Monomials> MonomialSums::multiply(const Monomials& a, const Monomials& b) {
  auto product = std::make_shared<Monomials>();
  product->reserve(a.size() * b.size());
  for (const auto& [ea, ta] : a) {
    for (const auto& [eb, tb] : b) {
      // every exponent stays within its eight bits (see fit)
      auto [at, added] =
          product->emplace(ea + eb, Monomial{ta.coefficient * tb.coefficient, Expr()});
      if (!added) at->second.coefficient += ta.coefficient * tb.coefficient;
    }
  }
  return product;
}

// The product of the symbols' powers, as the product rules write it.
const Expr& MonomialSums::symbols_product(Exponents exponents) {
  auto found = products_.find(exponents);
  if (found != products_.end()) return found->second;
  Expr product;
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    int k = exponent_of(exponents, i);
    if (k == 0) continue;
    Expr factor = make_var(symbols_[i]);
    if (k > 1) factor = make_power(factor, make_int(k));
    product = product ? multiply_factors(ws_, product, factor) : factor;
  }
  return products_.emplace(exponents, product).first->second;
}

Expr MonomialSums::write(const Monomials& sum) {
  std::vector<Expr> terms;
  terms.reserve(sum.size());
  for (const auto& [exponents, term] : sum) {
    if (term.tree) {
      terms.push_back(term.tree);
    } else if (exponents == 0) {
      terms.push_back(make_int(term.coefficient));
    } else {
      terms.push_back(
          multiply_factors(ws_, make_int(term.coefficient), symbols_product(exponents)));
    }
  }
  std::sort(terms.begin(), terms.end(),
            [](const Expr& a, const Expr& b) { return term_after(b, a); });
  Expr tree = terms.front();
  for (std::size_t k = 1; k < terms.size(); ++k) tree = make_plus(tree, terms[k]);
  return tree;
}

}  // namespace qv
