// The conditional statement if and numeric evaluation num.
#include "eval/control_conditional.h"

#include "eval/control_scope.h"
#include "eval/evaluate.h"
#include "eval/run_statement.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

// True when the condition evaluates and reduces to the truth value `truth` (1 or 0).
bool condition_is(Workspace& ws, const Expr& condition, double truth) {
  Expr value = evaluate(ws, condition);
  return value && reduce_matches(ws, value, make_int(truth));
}

// Once a branch is chosen it decides: a branch that fails makes the if fail.
KeywordOutcome take_branch(Workspace& ws, const Expr& branch) {
  return KeywordOutcome(run_statement(ws, branch));
}

KeywordOutcome fails() { return KeywordOutcome(Expr()); }

}  // namespace

KeywordOutcome if_statement(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::comma)) return KeywordOutcome{};
  if (arg.left().is(ExprKind::comma)) {
    const Expr& condition = arg.left().left();
    if (condition_is(ws, condition, 1)) return take_branch(ws, arg.left().right());
    // The condition is evaluated afresh: its side effects happen a second time.
    if (condition_is(ws, condition, 0)) return take_branch(ws, arg.right());
    return fails();
  }
  if (condition_is(ws, arg.left(), 1)) return take_branch(ws, arg.right());
  return fails();
}

KeywordOutcome num_statement(Workspace& ws, const Expr& statement) {
  Expr saved = ws.store.system_value("numeric");
  if (!saved) return KeywordOutcome{};
  // numeric gets its value back however the statement ends, a failure or fault included.
  OnScopeExit restore([&ws, &saved] { ws.store.set_system_value("numeric", saved); });
  ws.store.set_system_value("numeric", make_var("on"));
  Expr result = run_statement(ws, statement);
  if (!result) return KeywordOutcome{};
  // Simplified while numeric is still on, so the result is the numeric value.
  return KeywordOutcome(reduce(ws, result));
}

}  // namespace qv
