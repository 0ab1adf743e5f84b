#include "eval/keywords.h"

#include "eval/control_block.h"
#include "eval/control_conditional.h"
#include "eval/control_input.h"
#include "eval/control_loops.h"
#include "simplify/remembered.h"

namespace qv {

namespace {

// clear(f(x)) removes every definition of f; clear(X) removes the entries keyed by X as written.
KeywordOutcome clear_statement(Workspace& ws, const Expr& what) {
  if (what.is(ExprKind::f)) {
    ws.store.getvar.remove_function(what.name());
  } else {
    ws.store.getvar.remove(what);
  }
  return make_var("cleared");
}

}  // namespace

void register_keywords(NameRegistry& names) {
  names.add("clear", NameKind::keyword, clear_statement);
  names.add("if", NameKind::keyword, if_statement);
  names.add("num", NameKind::keyword, num_statement);
  names.add("block", NameKind::keyword, block_statement);
  names.add("do", NameKind::keyword, do_statement);
  names.add("repeat", NameKind::keyword, repeat_statement);
  names.add("readfile", NameKind::keyword, readfile_statement);
  names.add("readchar", NameKind::keyword_symbol,
            [](Workspace& ws, const Expr&) { return readchar_statement(ws); });
  names.add("readline", NameKind::keyword_symbol,
            [](Workspace& ws, const Expr&) { return readline_statement(ws); });
}

KeywordOutcome evaluate_keyword(Workspace& ws, const Expr& e) {
  if (e.is(ExprKind::var)) {
    const NameHandler* handler = ws.names.find(e.name(), NameKind::keyword_symbol);
    if (!handler) return KeywordOutcome{};
    // readchar and readline: the next input, not a value to remember
    Remembered::of(ws).note_unrepeatable();
    return (*handler)(ws, e);
  }
  if (!e.is(ExprKind::f)) return KeywordOutcome{};
  const NameHandler* handler = ws.names.find(e.name(), NameKind::keyword);
  if (!handler) return KeywordOutcome{};
  // The control statements change the store when they act (which forgets remembered calls);
  // readfile reads the world.
  if (e.name() == "readfile") Remembered::of(ws).note_unrepeatable();
  return (*handler)(ws, e.arg());
}

}  // namespace qv
