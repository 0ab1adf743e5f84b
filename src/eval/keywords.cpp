#include "eval/keywords.h"

namespace qv {

namespace {

KeywordOutcome done(Expr value) { return KeywordOutcome{true, std::move(value)}; }

// clear(f(x)) removes every definition of f; clear(X) removes the entries keyed by X as written.
KeywordOutcome clear_statement(Workspace& ws, const Expr& what) {
  if (what.is(ExprKind::f)) {
    ws.store.getvar.remove_function(what.name());
  } else {
    ws.store.getvar.remove(what);
  }
  return done(make_var("cleared"));
}

}  // namespace

KeywordOutcome evaluate_keyword(Workspace& ws, const Expr& e) {
  if (e.is(ExprKind::f) && e.name() == "clear") return clear_statement(ws, e.arg());
  return KeywordOutcome{};
}

}  // namespace qv
