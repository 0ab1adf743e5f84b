#include "eval/keywords.h"

#include <optional>
#include <string>

#include "eval/control_statements.h"

namespace qv {

namespace {

KeywordOutcome done(Expr value) {
  return KeywordOutcome{true, std::move(value)};
}

// clear(f(x)) removes every definition of f; clear(X) removes the entries keyed by X as written.
KeywordOutcome clear_statement(Workspace& ws, const Expr& what) {
  if (what.is(ExprKind::f)) {
    ws.store.getvar.remove_function(what.name());
  } else {
    ws.store.getvar.remove(what);
  }
  return done(make_var("cleared"));
}

// graph enters graphics mode with the driver directory of text 86; without that text the
// statement is an ordinary symbol.
KeywordOutcome graph_statement(Workspace& ws) {
  std::optional<std::string> drivers = ws.store.message_text(86);
  if (!drivers) return KeywordOutcome{};
  ws.graphics.enter(*drivers, !ws.sandboxed);
  return done(make_var(""));
}

// Outside graphics mode there is no graphics screen to clear.
KeywordOutcome cleardevice_statement(Workspace& ws) {
  if (ws.graphics.on()) ws.graphics.canvas.cleardevice();
  return done(make_var(""));
}

}  // namespace

// Keywords are recognised by shape, before any stored value: a user variable named like a
// keyword does not change what the keyword does.
KeywordOutcome evaluate_keyword(Workspace& ws, const Expr& e) {
  if (e.is(ExprKind::var)) {
    if (e.name() == "graph") return graph_statement(ws);
    if (e.name() == "cleardevice") return cleardevice_statement(ws);
    if (e.name() == "readchar") return readchar_statement(ws);
    if (e.name() == "readline") return readline_statement(ws);
    return KeywordOutcome{};
  }
  if (!e.is(ExprKind::f)) return KeywordOutcome{};
  const std::string& name = e.name();
  if (name == "clear") return clear_statement(ws, e.arg());
  if (name == "if") return if_statement(ws, e.arg());
  if (name == "num") return num_statement(ws, e.arg());
  if (name == "block") return block_statement(ws, e.arg());
  if (name == "do") return do_statement(ws, e.arg());
  if (name == "repeat") return repeat_statement(ws, e.arg());
  if (name == "readfile") return readfile_statement(ws, e.arg());
  return KeywordOutcome{};
}

}  // namespace qv
