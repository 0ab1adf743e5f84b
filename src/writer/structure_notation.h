// The structure notation: a tree as its node kinds with their fields, e.g. plus(var("x"),int(1)).
#pragma once

#include <string>

#include "model/expr.h"

namespace qv {

// The structure notation of a tree, e.g. plus(var("x"),int(1)).
std::string structure_notation(const Expr& e);

}  // namespace qv
