// The generators that run an expression over a counted sequence: table and list.
#pragma once

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Where a counted run goes: the expression, its variable (a var node) and the bounds.
struct CountedRun {
  Expr body;
  Expr variable;
  double from = 0;
  double to = 0;
  double step = 0;
};

// Reads table's and list's argument, (E, X, From, To, Step) with X a var node and the
// bounds int nodes; false when it has another form.
bool read_counted_run(const Expr& arg, CountedRun& run);

// Writes a line break, then "I,<tab>V" for each value I of the sequence where E, evaluated
// with `numeric` on and X set to I, gives a number V. Empty (the command does not apply) when
// `numeric` has no value or the value at the last point is not a number; otherwise var "null".
Expr write_table(Workspace& ws, const CountedRun& run);

// The values of E with X replaced by each I, last first, as a chain; empty when none of the
// evaluations gave a value.
Expr collect_list(Workspace& ws, const CountedRun& run);

}  // namespace qv
