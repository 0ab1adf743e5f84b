// block: a group of statements, optionally with local variables.
#include "eval/control_block.h"

#include <string>
#include <utility>
#include <vector>

#include "eval/control_scope.h"
#include "eval/evaluate.h"
#include "eval/run_statement.h"
#include "model/chain.h"
#include "rewrite/substitute.h"
#include "writer/notation_writer.h"
#include "writer/number_format.h"

namespace qv {

namespace {

// The same scaling as the random symbol: a real in [0, 1).
constexpr std::uint32_t kRandomModulus = 3130173u;

// "#" followed by a random real written with "%g": no name the user writes starts with "#".
// A name already taken (by another local of this block, or by a local of an enclosing block
// that holds a value) is drawn again, so two locals can never share a store entry.
std::string fresh_name(Workspace& ws, const std::vector<Expr>& taken) {
  for (;;) {
    double r = static_cast<double>(ws.next_random() % kRandomModulus) / kRandomModulus;
    std::string text = "#";
    text += format_general(r);
    Expr name = make_var(std::move(text));
    bool in_use = static_cast<bool>(ws.store.lookup_value(name));
    for (const Expr& t : taken) in_use = in_use || expr_same(t, name);
    if (!in_use) return name.name();
  }
}

// Runs the statements in order; the result is the last one's, empty when one of them fails.
Expr run_in_order(Workspace& ws, const std::vector<Expr>& statements) {
  Expr result;
  for (const Expr& s : statements) {
    result = run_statement(ws, s);
    if (!result) return Expr();
  }
  return result;
}

KeywordOutcome block_without_locals(Workspace& ws, const Expr& arg) {
  Expr result = run_in_order(ws, chain_elements(arg));
  // A failing statement leaves the block to generic evaluation; earlier effects remain.
  if (!result) return KeywordOutcome{};
  return KeywordOutcome(result);
}

// Removes what the block stored under its fresh names: their values and the values of their
// indexed names (x[1] := 5 for a local x).
void remove_values(Workspace& ws, const std::vector<Expr>& fresh) {
  if (fresh.empty()) return;
  for (const Expr& f : fresh) ws.store.getvar.remove(f);
  std::vector<Expr> indexed;
  for (const auto* entry : ws.store.getvar.entries()) {
    if (!entry->key.is(ExprKind::index)) continue;
    for (const Expr& f : fresh) {
      if (entry->key.name() == f.name()) indexed.push_back(entry->key);
    }
  }
  for (const Expr& key : indexed) ws.store.getvar.remove(key);
}

// Runs the statements with every local name renamed to a fresh one; empty when a statement
// fails. The values of the fresh names are removed however the block ends.
Expr run_with_locals(Workspace& ws, const Expr& statements, const Expr& locals) {
  std::vector<Expr> names;
  std::vector<Expr> fresh;
  for (const Expr& local : chain_elements(locals)) {
    // Only names can be local variables.
    if (!local.is(ExprKind::var)) continue;
    names.push_back(local);
    fresh.push_back(make_var(fresh_name(ws, fresh)));
  }
  OnScopeExit remove_locals([&ws, &fresh] { remove_values(ws, fresh); });
  Expr renamed = substitute(ws, names, fresh, statements);
  return run_in_order(ws, chain_elements(renamed));
}

}  // namespace

KeywordOutcome block_statement(Workspace& ws, const Expr& arg) {
  // A block of one statement is an ordinary call.
  if (!arg.is(ExprKind::comma)) return KeywordOutcome{};
  const Expr& last = arg.right();
  if (arg.left().is(ExprKind::comma) && last.is(ExprKind::f) && last.name() == "local") {
    if (Expr result = run_with_locals(ws, arg.left(), last.arg())) {
      return KeywordOutcome(result);
    }
    // A failing statement: the block runs again as a plain one, its statements not renamed
    // and local(...) an ordinary call.
  }
  return block_without_locals(ws, arg);
}

}  // namespace qv
