// Expression trees read as polynomials over the rationals: the one conversion into the kernel.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/expr.h"
#include "poly/flint_handles.h"
#include "poly/quotient_arithmetic.h"

namespace qv {

struct ReadRules {
  // Subtrees free of the named variables that are not rational numbers (other symbols, calls,
  // powers with other exponents) become further variables of the ring.
  bool other_symbols = true;
  // Negative whole powers of polynomials in the named variables are taken, so that a tree
  // reads as a quotient of two polynomials.
  bool quotients = false;
};

// The trees read over one ring, whose variables are the named ones first (so the first named
// variable is the ring's main variable) and then the other symbols in the order met.
struct PolyReading {
  std::unique_ptr<poly::PolyRing> ring;
  std::vector<Expr> variables;
  std::vector<PolyQuotient> forms;  // one per tree, in order
};

// None when a tree is not a polynomial (or a quotient, when allowed) in the named variables
// with rational coefficients, or a degree is beyond kMaxReadDegree. Numbers are taken exactly:
// whole doubles, and others whose exact value has a denominator of at most 2^16 (0.375 is
// 3/8; 0.1 is refused, being only close to 1/10). The named variables must be symbols: names
// other than the special values, calls or indexed names. Ends the statement with the memory
// fault before building a polynomial too large for the expression memory left.
std::optional<PolyReading> read_polynomials(const std::vector<Expr>& trees,
                                            const std::vector<Expr>& named, ReadRules rules);

}  // namespace qv
