// The loops: the counted do and the conditional repeat. Both poll the user break once per
// pass, so Ctrl-C ends an endless loop.
#include "eval/control_loops.h"

#include <optional>

#include "eval/evaluate.h"
#include "eval/run_statement.h"
#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"

namespace qv {

namespace {

// A loop bound: the stored value of the expression as written, else the expression itself,
// reduced but not evaluated further. None unless that is a real number.
std::optional<double> bound_value(Workspace& ws, const Expr& e) {
  Expr stored = ws.store.lookup_value(e);
  Expr value = reduce(ws, stored ? stored : e);
  if (!value.is(ExprKind::int_)) return std::nullopt;
  return value.value();
}

struct DoParts {
  Expr body;
  Expr variable;
  Expr from;
  Expr to;
  Expr step;
};

// do(B, x, From, To, Step) arrives as comma(comma(comma(comma(B, x), From), To), Step).
std::optional<DoParts> do_parts(const Expr& arg) {
  if (!arg.is(ExprKind::comma)) return std::nullopt;
  const Expr& to_part = arg.left();
  if (!to_part.is(ExprKind::comma)) return std::nullopt;
  const Expr& from_part = to_part.left();
  if (!from_part.is(ExprKind::comma)) return std::nullopt;
  const Expr& head = from_part.left();
  if (!head.is(ExprKind::comma) || !head.right().is(ExprKind::var)) return std::nullopt;
  return DoParts{head.left(), head.right(), from_part.right(), to_part.right(), arg.right()};
}

}  // namespace

KeywordOutcome do_statement(Workspace& ws, const Expr& arg) {
  std::optional<DoParts> parts = do_parts(arg);
  if (!parts) return KeywordOutcome{};
  std::optional<double> first = bound_value(ws, parts->from);
  std::optional<double> last = bound_value(ws, parts->to);
  std::optional<double> step = bound_value(ws, parts->step);
  if (!first || !last || !step) return KeywordOutcome{};

  // The counted sequence From, From + Step, From + 2 Step, ... while not past To; From is
  // always taken. Each value is computed from From, so rounding does not add up.
  for (double k = 0;; ++k) {
    poll_user_break();
    double value = *first + k * *step;
    double next = *first + (k + 1) * *step;
    bool is_last = *step > 0 ? next > *last : (*step < 0 ? next < *last : true);
    // The loop variable is replaced in the body, not assigned.
    Expr body = substitute(ws, {parts->variable}, {make_int(value)}, parts->body);
    // A failing pass is skipped. The loop ends with the pass at the last value; a step of 0
    // never gets there.
    if (Expr result = run_statement(ws, body)) {
      result = reduce(ws, result);
      if (is_last && *step != 0) return KeywordOutcome(result);
    }
    if (is_last) break;
  }
  // The sequence ran out without a finished last pass: generic evaluation after the passes.
  return KeywordOutcome{};
}

KeywordOutcome repeat_statement(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::comma)) return KeywordOutcome{};
  const Expr& body = arg.left();
  const Expr& condition = arg.right();
  // No limit on the passes: the user break is the way out of an endless loop.
  for (;;) {
    poll_user_break();
    Expr result = run_statement(ws, body);
    // A pass whose body fails is not finished; the condition waits for a finished pass.
    if (!result) continue;
    result = reduce(ws, result);
    Expr test = evaluate(ws, condition);
    if (test && reduce_matches(ws, test, make_int(1))) return KeywordOutcome(result);
  }
}

}  // namespace qv
