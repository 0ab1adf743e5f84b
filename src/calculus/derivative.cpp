#include "calculus/derivative.h"

#include "rewrite/substitute.h"
#include "runtime/faults.h"
#include "simplify/reduce.h"
#include "simplify/remembered.h"

namespace qv {

namespace {

// The two arguments of a call g(U, V); false for one argument or three and more.
bool two_arguments(const Expr& call, Expr& first, Expr& second) {
  const Expr& arg = call.arg();
  if (!arg.is(ExprKind::comma) || arg.left().is(ExprKind::comma)) return false;
  first = arg.left();
  second = arg.right();
  return true;
}

bool is_pattern_named(const Expr& e, const std::string& name) {
  return e.is(ExprKind::pattern) && e.name() == name;
}

// The body of the first rule d(g(p_), p_) := B, with p replaced by u; empty when none.
Expr one_argument_rule(Workspace& ws, const std::string& g, const Expr& u) {
  for (const auto* entry : ws.store.getvar.function_entries("d")) {
    Expr inner;
    Expr variable;
    if (!two_arguments(entry->key, inner, variable)) continue;
    if (!inner.is(ExprKind::f) || inner.name() != g) continue;
    const Expr& p = inner.arg();
    if (!p.is(ExprKind::pattern) || !is_pattern_named(variable, p.name())) continue;
    return substitute(ws, {make_var(p.name())}, {u}, entry->value);
  }
  return Expr();
}

// The body of the first rule d(g(p_, q_), q_) := B, with p replaced by u and q by v.
Expr two_argument_rule(Workspace& ws, const std::string& g, const Expr& u, const Expr& v) {
  for (const auto* entry : ws.store.getvar.function_entries("d")) {
    Expr inner;
    Expr variable;
    if (!two_arguments(entry->key, inner, variable)) continue;
    if (!inner.is(ExprKind::f) || inner.name() != g) continue;
    Expr p;
    Expr q;
    if (!two_arguments(inner, p, q)) continue;
    if (!p.is(ExprKind::pattern) || !q.is(ExprKind::pattern)) continue;
    if (!is_pattern_named(variable, q.name())) continue;
    return substitute(ws, {make_var(p.name()), make_var(q.name())}, {u, v}, entry->value);
  }
  return Expr();
}

// D(U) * rule: the chain rule through a rule of the store.
Expr chained(Workspace& ws, const Expr& inner, const Expr& x, const Expr& outer) {
  if (!outer) return Expr();
  Expr slope = derivative(ws, inner, x);
  return slope ? make_mult(slope, outer) : Expr();
}

bool first_argument_constant(Workspace& ws, const Expr& u, const Expr& x) {
  Expr slope = derivative(ws, u, x);
  return slope && reduce_matches(ws, slope, make_int(0));
}

// Rules for calls: inte, library and user rules, exact definitions, the unknown derivative.
Expr call_derivative(Workspace& ws, const Expr& e, const Expr& x) {
  Expr u;
  Expr v;
  bool pair = two_arguments(e, u, v);
  // d(inte(G, X), X) -> G
  if (pair && e.name() == "inte" && expr_same(v, x)) return u;
  // The rule knows the derivative in the second argument only, so it holds only while the
  // first does not change with x (else d(li(x, 2), x) would be 0).
  if (pair) {
    Expr body = two_argument_rule(ws, e.name(), u, v);
    if (body && first_argument_constant(ws, u, x)) {
      if (Expr r = chained(ws, v, x, body)) return r;
    }
  }
  bool single = !e.arg().is(ExprKind::comma);
  if (single) {
    if (Expr r = chained(ws, e.arg(), x, one_argument_rule(ws, e.name(), e.arg()))) return r;
  }
  if (Expr exact = ws.store.lookup_value(make_f("d", make_comma(e, x)))) return exact;
  // g(U) -> D(U) d(g(U), U), the unknown derivative left as a call
  if (single) {
    Expr slope = derivative(ws, e.arg(), x);
    if (slope) return make_mult(slope, make_f("d", make_comma(e, e.arg())));
  }
  return Expr();
}

// Both sides differentiated and joined again; empty when either has no derivative.
Expr both(Workspace& ws, const Expr& e, const Expr& x, Expr (*build)(Expr, Expr)) {
  Expr a = derivative(ws, e.left(), x);
  if (!a) return Expr();
  Expr b = derivative(ws, e.right(), x);
  return b ? build(a, b) : Expr();
}

Expr derivative_by_rules(Workspace& ws, const Expr& e, const Expr& x) {
  DepthGuard guard;
  // X -> 1
  if (expr_same(e, x)) return make_int(1);
  // number -> 0; another name -> 0; relation -> 0
  if (e.is_number()) return make_int(0);
  if (e.is(ExprKind::var) && x.is(ExprKind::var)) return make_int(0);
  if (e.is(ExprKind::opl)) return make_int(0);
  switch (e.kind()) {
    case ExprKind::f: return call_derivative(ws, e, x);
    // -U -> -D(U)
    case ExprKind::sign: {
      Expr a = derivative(ws, e.arg(), x);
      return a ? make_sign(a) : Expr();
    }
    case ExprKind::power: {
      // e^U -> D(U) e^U
      if (e.left().is_var("e")) {
        Expr a = derivative(ws, e.right(), x);
        return a ? make_mult(a, e) : Expr();
      }
      // U^V -> D(V ln(U)) U^V
      Expr a = derivative(ws, make_mult(e.right(), make_f("ln", e.left())), x);
      return a ? make_mult(a, e) : Expr();
    }
    // U + V, U - V, [U], (U, V), U = V: part by part
    case ExprKind::plus: return both(ws, e, x, make_plus);
    case ExprKind::minus: return both(ws, e, x, make_minus);
    case ExprKind::mult: {
      // U V -> D(U) V + D(V) U
      Expr a = derivative(ws, e.left(), x);
      if (!a) return Expr();
      Expr b = derivative(ws, e.right(), x);
      if (!b) return Expr();
      return make_plus(make_mult(a, e.right()), make_mult(b, e.left()));
    }
    case ExprKind::blan: {
      Expr a = derivative(ws, e.arg(), x);
      return a ? make_blan(a) : Expr();
    }
    case ExprKind::comma: return both(ws, e, x, make_comma);
    case ExprKind::eq: return both(ws, e, x, make_eq);
    // quotients reach here as products with negative powers; divide, index, string,
    // pattern and poly nodes have no derivative
    default: return Expr();
  }
}

}  // namespace

// A derivative taken before is taken from what is remembered: the integration rules ask for the
// derivatives of a sum and of all its partial sums, and a derivative's parts are shared by the
// derivatives of the larger expressions holding them. The rules' substitutions read the store's
// substitution pairs, so nothing is remembered while any pair stands.
Expr derivative(Workspace& ws, const Expr& e, const Expr& x) {
  if (!e.is(ExprKind::f) && !e.is(ExprKind::power) && !e.is(ExprKind::plus) &&
      !e.is(ExprKind::mult)) {
    return derivative_by_rules(ws, e, x);
  }
  if (!ws.store.getdata.empty()) return derivative_by_rules(ws, e, x);
  Remembered& memo = Remembered::of(ws);
  memo.count_work(1);
  if (std::optional<Expr> done = memo.derivative(e, x)) return *done;
  Remembered::Mark since = memo.mark();
  Expr result = derivative_by_rules(ws, e, x);
  if (ws.store.getdata.empty()) memo.keep_derivative(e, x, result, since);
  return result;
}

Expr derivative_simplified(Workspace& ws, const Expr& e, const Expr& x) {
  ws.autoload_library("d");
  Expr d = derivative(ws, e, x);
  return d ? reduce(ws, d) : Expr();
}

bool is_constant_in(Workspace& ws, const Expr& e, const Expr& x) {
  ws.autoload_library("d");
  Expr d = derivative(ws, e, x);
  return d && reduce_matches(ws, d, make_int(0));
}

Expr derivative_command(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::comma)) return Expr();
  const Expr& e = arg.left();
  const Expr& x = arg.right();
  if (e.is(ExprKind::comma) || x.is_number()) return Expr();
  return derivative_simplified(ws, e, x);
}

}  // namespace qv
