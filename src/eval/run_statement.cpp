#include "eval/run_statement.h"

#include "eval/evaluate.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

Expr run_assignment(Workspace& ws, const Expr& target, const Expr& right) {
  if (target.is(ExprKind::f)) {
    Expr key = make_f(target.name(), reduce(ws, target.arg()));
    // f(A) := eval(E) stores the value of E now
    if (right.is(ExprKind::f) && right.name() == "eval") {
      Expr value = evaluate(ws, right.arg());
      if (!value) return Expr();
      value = reduce(ws, value);
      ws.set_value(key, value);
      return make_assign(key, value);
    }
    // f(A) := E stores the body as written
    ws.set_value(key, right);
    return make_assign(key, right);
  }
  Expr value = evaluate(ws, right);
  if (!value) return Expr();
  value = reduce(ws, value);
  ws.set_value(target, value);
  return make_assign(target, value);
}

}  // namespace

Expr run_statement(Workspace& ws, const Expr& statement) {
  DepthGuard guard;
  if (statement.is(ExprKind::assign)) {
    return run_assignment(ws, statement.left(), statement.right());
  }
  if (statement.is(ExprKind::comma)) {
    // A failing part makes the whole sequence an ordinary expression; earlier effects remain.
    Expr first = run_statement(ws, statement.left());
    if (first) {
      Expr rest = run_statement(ws, statement.right());
      if (rest) return make_comma(first, rest);
    }
  }
  Expr result = evaluate(ws, statement);
  return result ? result : make_var("");
}

}  // namespace qv
