/*
 * Decides which leaves count as plain operands and whether user values leave the sum and product
 * rules alone. Both only read the workspace, so an answer holds for its current names and store.
 */
#include "rewrite/plain_operand.h"

#include <cmath>
#include <string>

namespace qv {

namespace {

using K = ExprKind;

constexpr double kExactWhole = 9007199254740992.0;  // 2^53

}  // namespace

bool plain_operand(const Workspace& ws, const Expr& e) {
  if (e.is(K::int_)) {
    double v = e.value();
    // This rejects 0 and fractions. Below 2^53 every whole number is exact as a double.
    return v != 0 && std::floor(v) == v && std::fabs(v) < kExactWhole;
  }
  if (!e.is(K::var)) return false;
  const std::string& n = e.name();
  if (n == "inf" || n == "c_inf" || n == "undefined" || n == "discont" || n == "zero" ||
      n == "random" || n == "e") {
    return false;
  }
  return !ws.names.find(n, NameKind::query) &&
         !(ws.store.constant_value(n) && ws.store.switch_is("numeric", "on"));
}

bool rules_only(const Workspace& ws) {
  const KeyedEntries& getvar = ws.store.getvar;
  return getvar.keys_of_kind(K::plus) == 0 && getvar.keys_of_kind(K::mult) == 0 &&
         getvar.keys_of_kind(K::power) == 0;
}

}  // namespace qv
