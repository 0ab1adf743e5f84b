// Simultaneous replacement of sub-expressions.
#pragma once

#include <vector>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Replaces, all at once, every sub-expression of `e` equal to keys[i] by values[i]; a value put
// in is not searched again. An index name is renamed when its var is a key whose value is a
// var. Nothing is evaluated or simplified. Empty when the lists differ in length.
Expr substitute(Workspace& ws, const std::vector<Expr>& keys, const std::vector<Expr>& values,
                const Expr& e);

}  // namespace qv
