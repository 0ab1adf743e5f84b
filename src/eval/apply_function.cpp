#include "eval/evaluate.h"

namespace qv {

// No user definitions or built-in commands are known to this build's evaluator yet, so every
// call comes back unevaluated, which is what an unknown function gives.
Expr apply_function(Workspace&, const std::string& name, const Expr& arg) {
  return make_f(name, arg);
}

}  // namespace qv
