// Sorted sums of positive monomials in a few symbols, kept as coefficients by exponents: read
// from the trees the sum rules make, added up, and written back as the sum rules write them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// The exponents of up to eight symbols, eight bits each.
using Exponents = std::uint64_t;

struct Monomial {
  Exponents exponents;
  double coefficient;
  Expr tree;  // the term as a simplified sum held it; empty for a sum of such terms
};

// Sorted by exponents, no two alike.
using Monomials = std::vector<Monomial>;

class MonomialSums {
 public:
  // Whether sums in these symbols, no exponent above `largest_exponent`, can be kept.
  static bool fit(std::size_t symbols, long long largest_exponent);

  MonomialSums(Workspace& ws, std::vector<std::string> symbols);

  // The terms of a simplified value that is one positive monomial, or a left-nested sum of them
  // sorted in the canonical order with no two alike; nothing for any other value.
  std::shared_ptr<const Monomials> read(const Expr& value) const;
  // The sum of such values, as the sum rules add them up in any order: like terms added, the
  // others kept as they are.
  static std::shared_ptr<const Monomials> add(const std::vector<const Monomials*>& sums);
  // The product of two such values multiplied out, every product of two terms collected.
  static std::shared_ptr<const Monomials> multiply(const Monomials& a, const Monomials& b);
  // The tree of the sum as the sum rules leave it: the terms sorted in the canonical order, each
  // added-up term as the product rules write its coefficient times its symbols.
  Expr write(const Monomials& sum);
  // The tree the product rules make, with the expand switch on, of a sum of monomials s times
  // such a value c; empty when they would square a part of c instead.
  Expr distribute(const Expr& s, const Expr& c);

 private:
  // The symbols' powers as the product rules write their product, and its factors from the
  // first; whether a coefficient goes in front of them (see monomial).
  struct Product {
    Expr tree;
    std::vector<Expr> factors;
    bool coefficient_in_front = false;
  };

  bool read_monomial(const Expr& t, double& coefficient, Exponents& exponents) const;
  const Product& symbols_product(Exponents exponents);
  Expr monomial(double coefficient, Exponents exponents);
  Expr times(const Expr& s, double coefficient, Exponents exponents);

  Workspace& ws_;
  std::vector<std::string> symbols_;
  std::unordered_map<Exponents, Product> products_;
};

}  // namespace qv
