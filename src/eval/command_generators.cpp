#include "eval/command_generators.h"

#include <string>
#include <vector>

#include "eval/command_lists.h"
#include "eval/command_sequence.h"
#include "eval/evaluate.h"
#include "model/chain.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "writer/notation_writer.h"
#include "writer/number_format.h"

namespace qv {

namespace {

// While a table runs, `numeric` is on and X holds the current value. Both are undone on every
// way out: after the last line, when the last value gives no number, and when a fault ends
// the statement. The keys are built up front so that undoing builds no nodes.
class TableState {
 public:
  TableState(Workspace& ws, Expr variable, Expr saved_numeric)
      : ws_(ws),
        variable_(std::move(variable)),
        numeric_key_(make_var("numeric")),
        saved_numeric_(std::move(saved_numeric)) {
    ws_.store.set_value(numeric_key_, make_var("on"));
  }
  ~TableState() {
    ws_.store.getvar.remove(variable_);
    ws_.store.set_value(numeric_key_, saved_numeric_);
  }
  TableState(const TableState&) = delete;
  TableState& operator=(const TableState&) = delete;

 private:
  Workspace& ws_;
  Expr variable_;
  Expr numeric_key_;
  Expr saved_numeric_;
};

// The values a list gathers live in the store as entries keyed var "#list". An enclosing
// list's entries are set aside while this one runs, so that each list collects only its own
// values; they are put back, and this list's entries removed, on every way out.
class ListEntries {
 public:
  explicit ListEntries(Workspace& ws) : ws_(ws), key_(make_var("#list")) {
    outer_ = values();
    ws_.store.getvar.remove(key_);
  }
  ~ListEntries() {
    ws_.store.getvar.remove(key_);
    for (auto it = outer_.rbegin(); it != outer_.rend(); ++it)
      ws_.store.getvar.push_front(key_, *it);
  }
  ListEntries(const ListEntries&) = delete;
  ListEntries& operator=(const ListEntries&) = delete;

  void add(const Expr& value) { ws_.store.getvar.push_front(key_, value); }

  // The values in store order: the one added last comes first.
  std::vector<Expr> values() const {
    std::vector<Expr> found;
    for (const KeyedEntries::Entry* entry : ws_.store.getvar.entries()) {
      if (expr_same(entry->key, key_)) found.push_back(entry->value);
    }
    return found;
  }

 private:
  Workspace& ws_;
  Expr key_;
  std::vector<Expr> outer_;
};

}  // namespace

bool read_counted_run(const Expr& arg, CountedRun& run) {
  // comma(comma(comma(comma(E, X), From), To), Step)
  if (!arg.is(ExprKind::comma) || !arg.left().is(ExprKind::comma)) return false;
  const Expr& upto_to = arg.left();
  if (!upto_to.left().is(ExprKind::comma)) return false;
  const Expr& upto_from = upto_to.left();
  if (!upto_from.left().is(ExprKind::comma)) return false;
  const Expr& body_and_variable = upto_from.left();
  const Expr& step = arg.right();
  const Expr& to = upto_to.right();
  const Expr& from = upto_from.right();
  if (!body_and_variable.right().is(ExprKind::var) || !from.is(ExprKind::int_) ||
      !to.is(ExprKind::int_) || !step.is(ExprKind::int_)) {
    return false;
  }
  run = CountedRun{body_and_variable.left(), body_and_variable.right(), from.value(), to.value(),
                   step.value()};
  return true;
}

Expr write_table(Workspace& ws, const CountedRun& run) {
  Expr saved_numeric = ws.store.system_value("numeric");
  if (!saved_numeric) return Expr();
  TableState state(ws, run.variable, saved_numeric);
  ws.write("\n");
  CountedSequence sequence(run.from, run.to, run.step);
  for (;;) {
    poll_user_break();
    double i = sequence.value();
    ws.store.set_value(run.variable, make_int(i));
    Expr v = evaluate(ws, run.body);
    if (v) v = reduce(ws, v);
    // A value that gives no number writes no line and cannot end the table.
    if (v && v.is(ExprKind::int_)) {
      ws.write(format_general(i) + ",\t" + format_general(v.value()) + "\n");
      if (sequence.next_is_past()) return make_var("null");
    }
    if (!sequence.advance()) return Expr();
  }
}

Expr collect_list(Workspace& ws, const CountedRun& run) {
  ListEntries entries(ws);
  CountedSequence sequence(run.from, run.to, run.step);
  do {
    poll_user_break();
    Expr replaced = substitute(ws, {run.variable}, {make_int(sequence.value())}, run.body);
    if (Expr value = evaluate(ws, replaced)) entries.add(value);
  } while (sequence.advance());
  std::vector<Expr> values = entries.values();
  if (values.empty()) return Expr();
  return right_nested_chain(values);
}

}  // namespace qv
