#include "simplify/functions.h"

#include <optional>

#include "runtime/faults.h"
#include "simplify/remembered.h"

namespace qv {

namespace {

using K = ExprKind;

// Definitions made with pattern arguments are stored under such keys; they are applied by the
// evaluator, never returned as values of a call.
bool is_pattern_argument(const Expr& arg) {
  if (arg.is(K::pattern)) return true;
  return arg.is(K::comma) && arg.left().is(K::pattern) && arg.right().is(K::pattern);
}

}  // namespace

Expr evaluate_function(Workspace& ws, const std::string& name, const Expr& arg) {
  DepthGuard guard;
  if (!is_pattern_argument(arg)) {
    if (Expr stored = ws.store.lookup_value(make_f(name, arg))) return stored;
  }
  if (arg.is_var("undefined")) return make_var("undefined");
  if (arg.is_var("discont")) return make_var("discont");
  if (const NameHandler* builtin = ws.names.find(name, NameKind::builtin)) {
    Remembered::of(ws).note_builtin_call(name);
    if (std::optional<Expr> r = (*builtin)(ws, arg)) return *r;
  }
  // f(a = b) -> f(a) = f(b)
  if (arg.is(K::eq)) {
    Expr left = evaluate_function(ws, name, arg.left());
    return make_eq(left, evaluate_function(ws, name, arg.right()));
  }
  // f([a, b]) -> [f(a), f(b)]
  if (arg.is(K::blan)) return make_blan(map_function(ws, name, arg.arg()));
  return make_f(name, arg);
}

Expr map_function(Workspace& ws, const std::string& name, const Expr& chain) {
  DepthGuard guard;
  if (chain.is(K::comma)) {
    Expr first = map_function(ws, name, chain.left());
    return make_comma(first, map_function(ws, name, chain.right()));
  }
  return evaluate_function(ws, name, chain);
}

}  // namespace qv
