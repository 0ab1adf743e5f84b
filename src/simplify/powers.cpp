#include "simplify/powers.h"

namespace qv {

// Until the power rules are built, powers are rebuilt as they are.
Expr raise_power(Workspace&, const Expr& base, const Expr& exponent) {
  return make_power(base, exponent);
}

}  // namespace qv
