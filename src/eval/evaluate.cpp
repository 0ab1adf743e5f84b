#include "eval/evaluate.h"

#include <cmath>
#include <optional>
#include <vector>

#include "eval/apply_function.h"
#include "eval/keywords.h"
#include "model/chain.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "simplify/remembered.h"

namespace qv {

namespace {

// x[k] picks element k (rounded, counting from 1) of the list value of x, as stored.
Expr select_element(Workspace& ws, const Expr& e) {
  if (!e.arg().is(ExprKind::int_)) return Expr();
  Expr list = ws.store.list_value(e.name());
  if (!list) return Expr();
  double k = std::round(e.arg().value());
  std::vector<Expr> elements = chain_elements(list.left());
  if (!(k >= 1.0) || k > static_cast<double>(elements.size())) return Expr();
  return elements[static_cast<std::size_t>(k) - 1];
}

// The stored value of the node, evaluated in turn; empty when there is none or it fails.
Expr stored_value(Workspace& ws, const Expr& e) {
  Expr v = ws.store.lookup_value(e);
  return v ? evaluate(ws, v) : Expr();
}

Expr evaluate_call(Workspace& ws, const Expr& e) {
  ws.autoload_library(e.name());
  Remembered& memo = Remembered::of(ws);
  if (std::optional<Expr> known = memo.call(e)) return *known;
  Remembered::Mark since = memo.mark();
  Expr arg = evaluate(ws, e.arg());
  // An argument without evaluation leaves the call as it is. (Evaluating it a second time
  // could only fail again, and would double the work at every level of nesting.)
  if (!arg) return e;
  Expr result = reduce(ws, apply_function(ws, e.name(), reduce(ws, arg)));
  memo.keep_call(e, result, since);
  return result;
}

Expr evaluate_index(Workspace& ws, const Expr& e) {
  if (Expr element = select_element(ws, e)) return element;
  Expr subscript = evaluate(ws, e.arg());
  if (!subscript) return e;
  subscript = reduce(ws, subscript);
  Expr computed = make_index(e.name(), subscript);
  // A subscript computed to a number selects like a written one: x[k], x[1 + 1].
  if (subscript.is(ExprKind::int_)) {
    if (Expr v = stored_value(ws, computed)) return v;
    if (Expr element = select_element(ws, computed)) return element;
  }
  return computed;
}

// A node whose parts evaluate to themselves is kept rather than built again: the simplifier
// remembers its work by node, so a stored value used in the next statement is not simplified
// all over again.
Expr evaluate_binary(Workspace& ws, const Expr& e, Expr (*build)(Expr, Expr)) {
  Expr a = evaluate(ws, e.left());
  if (!a) return e;
  Expr b = evaluate(ws, e.right());
  if (!b) return e;
  if (a.get() == e.left().get() && b.get() == e.right().get()) return e;
  return build(a, b);
}

Expr evaluate_unary(Workspace& ws, const Expr& e, Expr (*build)(Expr)) {
  Expr a = evaluate(ws, e.left());
  if (a && a.get() == e.left().get()) return e;
  return a ? build(a) : e;
}

}  // namespace

Expr evaluate(Workspace& ws, const Expr& e) {
  DepthGuard guard;
  if (KeywordOutcome keyword = evaluate_keyword(ws, e)) return *keyword;

  if (Expr v = stored_value(ws, e)) return v;

  switch (e.kind()) {
    case ExprKind::f: return evaluate_call(ws, e);
    case ExprKind::index: return evaluate_index(ws, e);
    case ExprKind::sign: return evaluate_unary(ws, e, make_sign);
    case ExprKind::blan: return evaluate_unary(ws, e, make_blan);
    case ExprKind::plus: return evaluate_binary(ws, e, make_plus);
    case ExprKind::minus: return evaluate_binary(ws, e, make_minus);
    case ExprKind::mult: return evaluate_binary(ws, e, make_mult);
    case ExprKind::divide: return evaluate_binary(ws, e, make_divide);
    case ExprKind::power: return evaluate_binary(ws, e, make_power);
    case ExprKind::eq: return evaluate_binary(ws, e, make_eq);
    case ExprKind::comma: return evaluate_binary(ws, e, make_comma);
    case ExprKind::opl: {
      Expr a = evaluate(ws, e.left());
      if (!a) return e;
      Expr b = evaluate(ws, e.right());
      if (!b) return e;
      if (a.get() == e.left().get() && b.get() == e.right().get()) return e;
      return make_opl(a, e.op(), b);
    }
    default: return e;
  }
}

}  // namespace qv
