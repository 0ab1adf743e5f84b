/*
 * Reads expression trees into quotients of polynomials with rational coefficients, in two passes.
 * Reader::scan checks that every node has a shape that reads and collects the ring's variables,
 * the named ones first and then, under other_symbols, each other symbol in first-seen order. Only
 * then is a ring of that many variables built, and Reader::read converts each tree with the
 * size-checking quotient arithmetic. A tree that does not read, or a degree above the cap, gives
 * no reading; a result too large for memory ends the statement instead.
 */
#include "poly/tree_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "poly/exact_numbers.h"
#include "runtime/faults.h"

namespace qv {

namespace {

using K = ExprKind;
using poly::PolyRing;
using poly::Rational;

constexpr ulong kMaxFractionBits = 16;

// Names of special values, which never stand for a variable.
bool is_special_value(const Expr& e) {
  for (std::string_view name :
       {"inf", "c_inf", "undefined", "discont", "zero", "null", "newline", ""}) {
    if (e.is_var(name)) return true;
  }
  return false;
}

// Also the test that each named variable must pass in read_polynomials.
bool can_be_variable(const Expr& e) {
  return (e.is(K::var) && !is_special_value(e)) || e.is(K::f) || e.is(K::index);
}

// Whether x occurs anywhere in e, by structural equality, descending into each child field that
// the node's kind has.
bool contains(const Expr& e, const Expr& x) {
  DepthGuard guard;
  if (expr_same(e, x)) return true;
  if (has_field(e.kind(), ExprField::left) && contains(e.left(), x)) return true;
  return has_field(e.kind(), ExprField::right) && contains(e.right(), x);
}

// Infinite and NaN values never read.
std::optional<Rational> exact_real(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  Rational q = poly::exact_rational(x);
  // The exact rational of a double must have a denominator of at most 2^16, that is 17 bits, so
  // 0.5 and 0.375 read while 0.1, whose double has a far larger power-of-two denominator, does
  // not.
  if (fmpz_bits(fmpq_denref(q.get())) > kMaxFractionBits + 1) return std::nullopt;
  return q;
}

// Ints, complex numbers with a zero imaginary part, and fractions whose parts read and whose
// denominator is not zero.
std::optional<Rational> number_value(const Expr& e) {
  if (e.is(K::int_)) return exact_real(e.value());
  if (e.is(K::complex) && e.im() == 0) return exact_real(e.re());
  if (!e.is(K::fract)) return std::nullopt;
  std::optional<Rational> n = exact_real(e.num());
  std::optional<Rational> d = exact_real(e.den());
  if (!n || !d || fmpq_is_zero(d->get())) return std::nullopt;
  fmpq_div(n->get(), n->get(), d->get());
  return n;
}

// The exponent of a power when it is a whole number.
std::optional<double> whole_exponent(const Expr& power) {
  const Expr& n = power.right();
  // 2.0 passes as 2, while 2.5 and inf do not; a negative whole exponent passes here and shape
  // decides whether it reads.
  if (!n.is(K::int_) || !std::isfinite(n.value()) || n.value() != std::floor(n.value())) {
    return std::nullopt;
  }
  return n.value();
}

// The terms of a sum chain with their signs, read along the left spine without recursion.
std::vector<std::pair<Expr, bool>> sum_terms(const Expr& sum) {
  std::vector<std::pair<Expr, bool>> terms;
  Expr e = sum;
  while (e.is(K::plus) || e.is(K::minus)) {
    terms.emplace_back(e.right(), e.is(K::minus));
    e = e.left();
  }
  terms.emplace_back(e, false);
  std::reverse(terms.begin(), terms.end());
  return terms;
}

// The factors of a product chain along its left spine in written order: (a * b) * c gives a, b, c.
std::vector<Expr> product_factors(const Expr& product) {
  std::vector<Expr> factors;
  Expr e = product;
  while (e.is(K::mult)) {
    factors.push_back(e.right());
    e = e.left();
  }
  factors.push_back(e);
  std::reverse(factors.begin(), factors.end());
  return factors;
}

// Distinct symbols found by structural equality, with an index by hash.
class Symbols {
 public:
  // The hash only picks a bucket; structural equality decides, since different trees can share a
  // hash.
  std::optional<slong> find(const Expr& e) const {
    auto bucket = index_.find(e.hash());
    if (bucket == index_.end()) return std::nullopt;
    for (slong i : bucket->second) {
      if (expr_same(list_[static_cast<std::size_t>(i)], e)) return i;
    }
    return std::nullopt;
  }
  // A duplicate returns its existing index, so indices stay dense and follow the order in which
  // symbols were first seen.
  slong add(const Expr& e) {
    if (std::optional<slong> found = find(e)) return *found;
    slong i = static_cast<slong>(list_.size());
    list_.push_back(e);
    index_[e.hash()].push_back(i);
    return i;
  }
  const std::vector<Expr>& list() const { return list_; }

 private:
  std::vector<Expr> list_;
  std::unordered_map<std::size_t, std::vector<slong>> index_;
};

// How a node reads: the same answer in both passes.
enum class Shape { number, variable, sum, product, negation, division, power, other };

class Reader {
 public:
  // The named variables take indices 0 to n - 1, so they lead the ring; read_polynomials has
  // already rejected repeats among them.
  Reader(const std::vector<Expr>& named, ReadRules rules) : rules_(rules) {
    for (const Expr& x : named) variables_.add(x);
    named_count_ = static_cast<slong>(named.size());
  }

  // First pass: every node has a shape that reads, and the other symbols are collected.
  bool scan(const Expr& e) {
    DepthGuard guard;
    switch (shape(e)) {
      case Shape::number: return true;
      // Adding a symbol seen before changes nothing.
      case Shape::variable: variables_.add(e); return true;
      case Shape::sum:
        for (const auto& term : sum_terms(e)) {
          if (!scan(term.first)) return false;
        }
        return true;
      case Shape::product:
        for (const Expr& factor : product_factors(e)) {
          if (!scan(factor)) return false;
        }
        return true;
      case Shape::negation: return scan(e.arg());
      case Shape::division:
      // A power's exponent is a whole number that shape has checked, so only its base is scanned;
      // a division scans both sides.
      case Shape::power: return scan(e.left()) && (!e.is(K::divide) || scan(e.right()));
      // Any node without a readable shape rejects the whole reading.
      case Shape::other: return false;
    }
    return false;
  }

  const std::vector<Expr>& variables() const { return variables_.list(); }

  // Second pass, over the ring of the variables found.
  std::optional<PolyQuotient> read(const PolyRing& ring, const Expr& e) {
    DepthGuard guard;
    switch (shape(e)) {
      case Shape::number: {
        PolyQuotient q = one(ring);
        // shape chose number only because number_value has a value.
        fmpq_mpoly_set_fmpq(q.numerator.get(), number_value(e)->get(), ring.get());
        return q;
      }
      case Shape::variable: {
        PolyQuotient q = one(ring);
        // Every symbol was added during scan, so find succeeds here.
        fmpq_mpoly_gen(q.numerator.get(), *variables_.find(e), ring.get());
        return q;
      }
      case Shape::sum: return read_sum(ring, e);
      case Shape::product: {
        PolyQuotient q = one(ring);
        for (const Expr& factor : product_factors(e)) {
          std::optional<PolyQuotient> f = read(ring, factor);
          if (!f) return std::nullopt;
          q = multiply(q, *f);
        }
        return q;
      }
      case Shape::negation: {
        std::optional<PolyQuotient> q = read(ring, e.arg());
        // Negating the numerator alone negates the quotient.
        if (q) fmpq_mpoly_neg(q->numerator.get(), q->numerator.get(), ring.get());
        return q;
      }
      case Shape::division: {
        std::optional<PolyQuotient> a = read(ring, e.left());
        // The divisor is read only when the dividend reads. Its inverse, with numerator and
        // denominator swapped, multiplies in, so a zero divisor leaves a zero denominator, the
        // mark of a division by zero.
        std::optional<PolyQuotient> b = a ? read(ring, e.right()) : std::nullopt;
        if (!b) return std::nullopt;
        std::swap(b->numerator, b->denominator);
        return multiply(*a, *b);
      }
      case Shape::power: {
        std::optional<PolyQuotient> base = read(ring, e.left());
        if (!base) return std::nullopt;
        // shape chose power only because whole_exponent has a value; a negative exponent gets here
        // only under quotients.
        return power(*base, *whole_exponent(e));
      }
      case Shape::other: break;
    }
    return std::nullopt;
  }

 private:
  // Tests in a fixed order: numbers, then known symbols, then operators. A collected symbol
  // outside the named ones is a variable only under other_symbols, so without it y in a polynomial
  // in x rejects the reading.
  Shape shape(const Expr& e) const {
    if (number_value(e)) return Shape::number;
    if (std::optional<slong> v = variables_.find(e)) {
      if (*v < named_count_ || rules_.other_symbols) return Shape::variable;
    }
    if (e.is(K::plus) || e.is(K::minus)) return Shape::sum;
    if (e.is(K::mult)) return Shape::product;
    if (e.is(K::sign)) return Shape::negation;
    // Without quotients a division never reads, and a power reads only with a non-negative whole
    // exponent.
    if (e.is(K::divide) && rules_.quotients) return Shape::division;
    if (e.is(K::power)) {
      std::optional<double> n = whole_exponent(e);
      if (n && (*n >= 0 || rules_.quotients)) return Shape::power;
    }
    // Under other_symbols a name, call, indexed name, or a power such as y^0.5, or y^-1 without
    // quotients, becomes a symbol of its own, unless it contains a named variable: x^0.5 with x
    // named rejects the reading.
    if (rules_.other_symbols && is_symbol(e) && free_of_named(e)) return Shape::variable;
    return Shape::other;
  }

  // What may stand for a variable of its own: names, calls, indexed names, and the powers
  // that do not read as powers of polynomials.
  static bool is_symbol(const Expr& e) { return can_be_variable(e) || e.is(K::power); }

  // One walk of the whole tree for each named variable.
  bool free_of_named(const Expr& e) const {
    for (slong i = 0; i < named_count_; ++i) {
      if (contains(e, variables_.list()[static_cast<std::size_t>(i)])) return false;
    }
    return true;
  }

  // Pairwise, so that a sum of n terms costs n log n rather than n^2 term copies.
  std::optional<PolyQuotient> read_sum(const PolyRing& ring, const Expr& e) {
    // Five terms add as t1 + t2 and t3 + t4 with t5 carried over, then t1..t4 with t5 carried,
    // then the last pair.
    std::vector<PolyQuotient> parts;
    for (const auto& [term, negative] : sum_terms(e)) {
      std::optional<PolyQuotient> q = read(ring, term);
      if (!q) return std::nullopt;
      if (negative) fmpq_mpoly_neg(q->numerator.get(), q->numerator.get(), ring.get());
      parts.push_back(std::move(*q));
    }
    while (parts.size() > 1) {
      std::vector<PolyQuotient> sums;
      for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        sums.push_back(add(parts[i], parts[i + 1]));
      }
      if (parts.size() % 2 != 0) sums.push_back(std::move(parts.back()));
      parts = std::move(sums);
    }
    // parts is never empty here: sum_terms always gives at least one term.
    return std::move(parts.front());
  }

  ReadRules rules_;
  Symbols variables_;
  slong named_count_ = 0;
};

// FLINT keeps caches per thread (of big integers, among others) that only flint_cleanup frees.
// Every use of the kernel by the language begins with reading a tree, so the first reading on
// a thread arranges that the caches go when the thread ends.
struct FlintCachesOfThisThread {
  FlintCachesOfThisThread() = default;
  FlintCachesOfThisThread(const FlintCachesOfThisThread&) = delete;
  FlintCachesOfThisThread& operator=(const FlintCachesOfThisThread&) = delete;
  ~FlintCachesOfThisThread() { flint_cleanup(); }
};

// The thread_local is built on the first call on a thread and destroyed, calling flint_cleanup,
// when that thread ends; later calls build nothing.
void free_flint_caches_at_thread_end() { thread_local FlintCachesOfThisThread caches; }

}  // namespace

std::optional<PolyReading> read_polynomials(const std::vector<Expr>& trees,
                                            const std::vector<Expr>& named, ReadRules rules) {
  free_flint_caches_at_thread_end();
  // Each named variable must be able to stand for one and must not repeat an earlier one; [x, x]
  // gives no reading.
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (!can_be_variable(named[i])) return std::nullopt;
    for (std::size_t j = 0; j < i; ++j) {
      if (expr_same(named[i], named[j])) return std::nullopt;
    }
  }
  Reader reader(named, rules);
  for (const Expr& tree : trees) {
    // All trees are scanned before any is read, so every tree is read over the one ring holding
    // the symbols of all of them.
    if (!reader.scan(tree)) return std::nullopt;
  }
  PolyReading reading;
  reading.variables = reader.variables();
  // The ring's size is the count of variables found, named ones included even when no tree uses
  // them.
  reading.ring = std::make_unique<PolyRing>(static_cast<slong>(reading.variables.size()));
  try {
    for (const Expr& tree : trees) {
      std::optional<PolyQuotient> q = reader.read(*reading.ring, tree);
      if (!q) return std::nullopt;
      reading.forms.push_back(std::move(*q));
    }
  } catch (const DegreeTooHigh&) {
    return std::nullopt;
  }
  return reading;
}

}  // namespace qv
