// The canonical order of terms and factors.
#pragma once

#include <optional>

#include "model/expr.h"

namespace qv {

// The rank of a node kind in the canonical order; none for kinds the order does not rank.
std::optional<int> kind_rank(const Expr& e);

// True when x belongs after y in the canonical order.
bool term_after(const Expr& x, const Expr& y);

}  // namespace qv
