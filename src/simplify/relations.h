// Relations between expressions (=, <>, <, <=, >, >=) and the freeness test they rely on.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

Expr evaluate_relation(Workspace& ws, const Expr& a, const std::string& op, const Expr& b);

bool relation_holds(Workspace& ws, const Expr& a, const std::string& op, const Expr& b);

bool free_of(const Expr& e, const Expr& x);

}  // namespace qv
