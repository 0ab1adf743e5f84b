// The command expand on a whole power of a sum of positive monomials, reduced as reduce reduces
// expand_step's tree, without building that tree.
#pragma once

#include <optional>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// reduce(expand_step(e)) for e = (t1 + ... + tk)^n, n a whole number from 3 on, every ti a
// positive monomial in plain operands (a whole number, a symbol, products and whole powers of
// them) in at most eight symbols, while the rules are the sum and product rules alone, no
// coefficient reaches 2^53 and no exponent of the expansion 256.
// The result is one that reduce leaves as it is, so the command's own reduce gives it back.
// Nothing for any other e. Raises the expression memory's fault where expand_step would.
std::optional<Expr> reduced_multinomial_expansion(Workspace& ws, const Expr& e);

}  // namespace qv
