// The command inte with the library's turn. The integration rules come first; what they leave
// behind is then offered to the library (and to the user's definitions):
// - every integral left unevaluated, inte(f, y), to the methods named in the list that the
//   variable intemethods holds, in order: each is called as method(f, y), and the first answer
//   that holds no unevaluated integral and no call of the method itself replaces inte(f, y);
// - every call ei(n, u), gamma(n, u) and li(n, u) to the definitions of ei, gamma and li, which
//   give the elementary forms for whole n.
// Without those definitions (no library) the rules' result stands as it is.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// A call name(arg) of a library or user function, its argument already evaluated; empty when
// no definition applies. The evaluator provides it, since definitions are its business.
using DefinitionCall = Expr (*)(Workspace& ws, const std::string& name, const Expr& arg);

// inte(E, X) and inte(L = R, X) as integral_command computes them, then the library's turn.
Expr integral_with_library(Workspace& ws, const Expr& arg, DefinitionCall call);

}  // namespace qv
