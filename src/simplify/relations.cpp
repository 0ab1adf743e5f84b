// Relations: deciding them, knowing that one holds, and whether an expression is free of another.
#include "simplify/relations.h"

#include "runtime/faults.h"
#include "simplify/functions.h"

namespace qv {

namespace {

using K = ExprKind;

// a op b on two reals, for the ordering operators and "<>"; false for any other operator.
bool compare_reals(double a, const std::string& op, double b) {
  if (op == ">") return a > b;
  if (op == "<") return a < b;
  if (op == ">=") return a >= b;
  if (op == "<=") return a <= b;
  if (op == "<>") return a != b;
  return false;
}

bool both_ints(const Expr& a, const Expr& b) { return a.is(K::int_) && b.is(K::int_); }

// Whether the store holds exactly `truth` (int 1 or int 0) for the relation a op b.
bool assumed(const Workspace& ws, const Expr& a, const std::string& op, const Expr& b,
             double truth) {
  Expr stored = ws.store.lookup_value(make_opl(a, op, b));
  return stored && stored.is_int(truth);
}

Expr fract_as_int(const Expr& fraction) { return make_int(fraction.num() / fraction.den()); }

// x^k > 0 is known when x > 0 is
bool positive_power(Workspace& ws, const Expr& a, const std::string& op, const Expr& b) {
  return a.is(K::power) && a.right().is(K::int_) && op == ">" && b.is_int(0) &&
         relation_holds(ws, a.left(), ">", make_int(0));
}

}  // namespace

Expr evaluate_relation(Workspace& ws, const Expr& a, const std::string& op, const Expr& b) {
  DepthGuard guard;
  if (Expr stored = ws.store.lookup_value(make_opl(a, op, b))) return stored;
  if (op == "==" && expr_same(a, b)) return make_int(1);
  if (both_ints(a, b) && compare_reals(a.value(), op, b.value())) return make_int(1);
  if (op == "and") {
    if (a.is_int(1) && b.is_int(1)) return make_int(1);
    if (a.is_int(0) || b.is_int(0)) return make_int(0);
  }
  if (op == "or" && (a.is_int(1) || b.is_int(1))) return make_int(1);
  // Between numbers, whatever did not hold above is false: 2 == 3, 2 and 3.
  if (both_ints(a, b)) return make_int(0);
  if (a.is(K::fract) && b.is(K::int_)) return evaluate_relation(ws, fract_as_int(a), op, b);
  if (positive_power(ws, a, op, b)) return make_int(1);
  // a > b is false when a < b is assumed, true when a < b is assumed false; likewise a < b
  if (op == ">") {
    if (assumed(ws, a, "<", b, 1)) return make_int(0);
    if (assumed(ws, a, "<", b, 0)) return make_int(1);
  }
  if (op == "<") {
    if (assumed(ws, a, ">", b, 1)) return make_int(0);
    if (assumed(ws, a, ">", b, 0)) return make_int(1);
  }
  return make_opl(a, op, b);
}

bool relation_holds(Workspace& ws, const Expr& a, const std::string& op, const Expr& b) {
  DepthGuard guard;
  if (assumed(ws, a, op, b, 1)) return true;
  if (op == "==" && expr_same(a, b)) return true;
  if (both_ints(a, b) && compare_reals(a.value(), op, b.value())) return true;
  if (op == "and" && a.is_int(1) && b.is_int(1)) return true;
  if (op == "or" && (a.is_int(1) || b.is_int(1))) return true;
  if (a.is(K::fract) && b.is(K::int_)) return relation_holds(ws, fract_as_int(a), op, b);
  if (positive_power(ws, a, op, b)) return true;
  if (op == ">" && assumed(ws, a, "<", b, 0)) return true;
  if (op == "<" && assumed(ws, a, ">", b, 0)) return true;
  return false;
}

bool free_of(const Expr& e, const Expr& x) {
  DepthGuard guard;
  if (expr_same(e, x)) return false;
  switch (e.kind()) {
    case K::int_:
    case K::fract:
    case K::complex:
    case K::var: return true;
    case K::sign:
    case K::f: return free_of(e.arg(), x);
    case K::plus:
    case K::minus:
    case K::mult:
    case K::divide:
    case K::power:
    case K::comma: return free_of(e.left(), x) && free_of(e.right(), x);
    default:
      // Strings, patterns, lists, equations, relations and indexed names count as not free.
      return false;
  }
}

}  // namespace qv
