// The driver of the three passes and, for each stage, the rules of one pass over a node.
#include "simplify/reduce.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/powers.h"
#include "simplify/product_rules.h"
#include "simplify/relations.h"
#include "simplify/remembered.h"
#include "simplify/sorted_chain.h"
#include "simplify/sums.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr std::uint32_t kRandomModulus = 3130173u;

// Switches numeric on while the operands of a relation are simplified. The kept value comes
// back however the relation ends, a fault included, so the store is never left changed.
class NumericOnScope {
 public:
  NumericOnScope(Store& store, Expr kept) : store_(store), kept_(std::move(kept)) {
    store_.set_system_value("numeric", make_var("on"));
  }
  NumericOnScope(const NumericOnScope&) = delete;
  NumericOnScope& operator=(const NumericOnScope&) = delete;
  // Put back directly: set_value would refuse a kept value that is var "numeric" itself.
  ~NumericOnScope() { store_.restore_switch("numeric", kept_); }

 private:
  Store& store_;
  Expr kept_;
};

// A term or factor without its sign: the magnitude and whether the sign was negative.
struct SplitSign {
  Expr magnitude;
  bool negative;
};

SplitSign split_sign(const Expr& x) {
  if (x.is(K::sign)) return {x.arg(), true};
  if (x.is(K::int_) && x.value() < 0) return {make_int(0 - x.value()), true};
  if (x.is(K::fract) && x.num() < 0) return {make_fract(0 - x.num(), x.den()), true};
  if (x.is(K::complex) && x.re() == 0 && x.im() < 0) return {make_complex(0, 0 - x.im()), true};
  if (x.is(K::complex) && x.re() < 0) return {make_complex(0 - x.re(), 0 - x.im()), true};
  return {x, false};
}

// The stage-3 sum: a term with a negative sign becomes a difference.
Expr display_sum(const Expr& a, const Expr& b) {
  // a + (-b) -> a - b
  if (b.is(K::sign)) return make_minus(a, b.arg());
  // a + (-p)/q -> a - p/q
  if (b.is(K::divide) && b.left().is(K::sign)) {
    return make_minus(a, make_divide(b.left().arg(), b.right()));
  }
  return make_plus(a, b);
}

// The stage-3 product: negative factors become one unary minus in front.
Expr display_product(const Expr& a, const Expr& b) {
  SplitSign s1 = split_sign(a);
  SplitSign s2 = split_sign(b);
  const Expr& t1 = s1.magnitude;
  const Expr& t2 = s2.magnitude;
  Expr combined;
  if (t1.is_int(1)) {
    combined = t2;
  } else if (t2.is_int(1)) {
    combined = t1;
  } else if (t1.is_int(-1)) {
    combined = make_sign(t2);
  } else if (t2.is_int(-1)) {
    combined = make_sign(t1);
  } else {
    combined = make_mult(t1, t2);
  }
  return s1.negative != s2.negative ? make_sign(combined) : combined;
}

// A node of e's kind with the given children; e itself when they are e's own, since a tree
// equal to e is e for every rule that reads it.
Expr rebuilt(const Expr& e, const Expr& a, const Expr& b, Expr (*make)(Expr, Expr)) {
  if (a.get() == e.left().get() && b.get() == e.right().get()) return e;
  return make(a, b);
}
Expr rebuilt(const Expr& e, const Expr& a, Expr (*make)(Expr)) {
  return a.get() == e.arg().get() ? e : make(a);
}
Expr rebuilt_relation(const Expr& e, const Expr& a, const Expr& b) {
  return a.get() == e.left().get() && b.get() == e.right().get() ? e : make_opl(a, e.op(), b);
}
Expr rebuilt_call(const Expr& e, const Expr& a) {
  return a.get() == e.arg().get() ? e : make_f(e.name(), a);
}

using Pass = Expr (*)(Workspace&, const Expr&);

// A screen query reads the screen's state whenever it is simplified; a named constant has its
// value while numeric is on.
Expr symbol_value(Workspace& ws, const Expr& e) {
  if (const NameHandler* query = ws.names.find(e.name(), NameKind::query)) {
    Remembered::of(ws).note_unrepeatable();
    if (std::optional<Expr> answer = (*query)(ws, e)) return *answer;
  }
  if (e.name() == "random") {
    Remembered::of(ws).note_unrepeatable();
    return make_int(static_cast<double>(ws.next_random() % kRandomModulus) / kRandomModulus);
  }
  if (std::optional<double> value = ws.store.constant_value(e.name())) {
    if (ws.store.switch_is("numeric", "on")) return make_int(checked(*value));
  }
  return e;
}

// The rules that apply at every stage; empty for a node they leave to the stage's own rules.
Expr any_stage(Workspace& ws, const Expr& e, Pass pass) {
  switch (e.kind()) {
    // huge -> inf, -huge -> -inf
    case K::int_:
      if (e.value() > kInfinityLimit) return make_var("inf");
      if (e.value() < -kInfinityLimit) return make_sign(make_var("inf"));
      return e;
    case K::var: return symbol_value(ws, e);
    // x + 0 i -> x; huge + huge i -> c_inf
    case K::complex:
      if (e.im() == 0) return make_int(e.re());
      if (std::fabs(e.re()) > kInfinityLimit && std::fabs(e.im()) > kInfinityLimit) {
        return make_var("c_inf");
      }
      return e;
    case K::fract: return make_fraction(ws, e.num(), e.den());
    // sqrt(a) -> a^0.5
    case K::f:
      if (e.name() == "sqrt") return raise_power(ws, pass(ws, e.arg()), make_int(0.5));
      return Expr();
    case K::comma: {
      Expr a = pass(ws, e.left());
      return rebuilt(e, a, pass(ws, e.right()), make_comma);
    }
    case K::eq: {
      Expr a = pass(ws, e.left());
      return rebuilt(e, a, pass(ws, e.right()), make_eq);
    }
    case K::blan: return rebuilt(e, pass(ws, e.arg()), make_blan);
    case K::index: {
      Expr i = pass(ws, e.arg());
      return i.get() == e.arg().get() ? e : make_index(e.name(), i);
    }
    case K::sign:
    case K::plus:
    case K::minus:
    case K::mult:
    case K::divide:
    case K::power:
    case K::opl: return Expr();
    default: return e;
  }
}

// The stage's rules for e, or what they gave for e before. Only nodes with parts are worth
// remembering.
Expr remembered(Workspace& ws, const Expr& e, int stage, Pass rules) {
  switch (e.kind()) {
    case K::var:
    case K::pattern:
    case K::string:
    case K::integ:
    case K::int_:
    case K::fract:
    case K::complex:
    case K::poly:
    case K::assign: return rules(ws, e);
    default: break;
  }
  Remembered& memo = Remembered::of(ws);
  memo.count_work(1);
  if (std::optional<Expr> done = memo.pass(stage, e)) return *done;
  Remembered::Mark since = memo.mark();
  Expr result = rules(ws, e);
  memo.keep_pass(stage, e, result, since);
  return result;
}

Expr normalise(Workspace& ws, const Expr& e);
Expr simplify_node(Workspace& ws, const Expr& e);
Expr display(Workspace& ws, const Expr& e);

// Stage 1: differences, unary minus and quotients become sums, products with -1 and powers.
Expr normalise_rules(Workspace& ws, const Expr& e) {
  DepthGuard guard;
  if (Expr r = any_stage(ws, e, normalise)) return r;
  auto r = [&](const Expr& child) { return normalise(ws, child); };
  switch (e.kind()) {
    // -a -> -1 a
    case K::sign: return make_mult(make_int(-1), r(e.arg()));
    case K::plus: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_plus);
    }
    case K::minus: {
      Expr a = r(e.left());
      return subtract_terms(ws, a, r(e.right()));
    }
    case K::mult: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_mult);
    }
    // a / b -> a b^-1
    case K::divide: {
      Expr a = r(e.left());
      return make_mult(a, make_power(r(e.right()), make_int(-1)));
    }
    case K::power: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_power);
    }
    case K::f: return rebuilt_call(e, r(e.arg()));
    case K::opl: {
      Expr a = r(e.left());
      return rebuilt_relation(e, a, r(e.right()));
    }
    default: return e;
  }
}

Expr normalise(Workspace& ws, const Expr& e) { return remembered(ws, e, 1, normalise_rules); }

// A left-nested chain of sums (or products): its elements simplified in order and added (or
// multiplied) to the ones before, one at a time, as the nested nodes would add them. A part of
// the chain simplified before starts it, and the parts are remembered while that costs nothing
// (the integration rules simplify the derivatives of all partial sums of a sum).
Expr combine_chain(Workspace& ws, const Expr& e, const ChainRules& rules) {
  Remembered& memo = Remembered::of(ws);
  Remembered::Mark since = memo.mark();
  std::vector<Expr> spine;
  Expr node = e;
  std::optional<Expr> done;
  while (node.is(rules.kind)) {
    if (node.get() != e.get() && (done = memo.pass(2, node))) break;
    spine.push_back(node);
    node = node.left();
  }
  SortedChain chain(ws, rules);
  chain.start(done ? *done : simplify_node(ws, node));
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
    chain.add(simplify_node(ws, it->right()));
    memo.count_work(chain.length());
    if (it + 1 != spine.rend() && chain.result_at_hand()) {
      memo.keep_pass(2, *it, chain.result(), since);
    }
  }
  return chain.result();
}

// Relations are decided on floating values, so numeric is on while the operands simplify.
// Without a stored value of numeric the relation stays as it is, operands and all.
Expr decide_relation(Workspace& ws, const Expr& e) {
  Expr kept = ws.store.system_value("numeric");
  if (!kept) return e;
  NumericOnScope numeric_on(ws.store, kept);
  Expr a = simplify_node(ws, e.left());
  Expr b = simplify_node(ws, e.right());
  return evaluate_relation(ws, a, e.op(), b);
}

// Stage 2: sums and products combined and sorted, powers, built-in functions and relations
// decided.
Expr simplify_rules(Workspace& ws, const Expr& e) {
  DepthGuard guard;
  if (Expr r = any_stage(ws, e, simplify_node)) return r;
  auto r = [&](const Expr& child) { return simplify_node(ws, child); };
  switch (e.kind()) {
    case K::sign: return rebuilt(e, r(e.arg()), make_sign);
    case K::plus: return combine_chain(ws, e, sum_chain_rules());
    case K::minus: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_minus);
    }
    case K::mult: return combine_chain(ws, e, product_chain_rules());
    case K::divide: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_divide);
    }
    case K::power: {
      Expr a = r(e.left());
      return raise_power(ws, a, r(e.right()));
    }
    case K::f: return evaluate_function(ws, e.name(), r(e.arg()));
    case K::opl: return decide_relation(ws, e);
    default: return e;
  }
}

Expr simplify_node(Workspace& ws, const Expr& e) { return remembered(ws, e, 2, simplify_rules); }

// Stage 3: terms with a negative factor become differences, negative factors a unary minus.
Expr display_rules(Workspace& ws, const Expr& e) {
  DepthGuard guard;
  if (Expr r = any_stage(ws, e, display)) return r;
  auto r = [&](const Expr& child) { return display(ws, child); };
  switch (e.kind()) {
    case K::sign: return rebuilt(e, r(e.arg()), make_sign);
    case K::plus: {
      Expr a = r(e.left());
      return display_sum(a, r(e.right()));
    }
    case K::minus: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_minus);
    }
    case K::mult: {
      Expr a = r(e.left());
      return display_product(a, r(e.right()));
    }
    case K::divide: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_divide);
    }
    case K::power: {
      Expr a = r(e.left());
      return rebuilt(e, a, r(e.right()), make_power);
    }
    case K::f: return rebuilt_call(e, r(e.arg()));
    case K::opl: {
      Expr a = r(e.left());
      return rebuilt_relation(e, a, r(e.right()));
    }
    default: return e;
  }
}

Expr display(Workspace& ws, const Expr& e) { return remembered(ws, e, 3, display_rules); }

// A pass with no stage stored: only the rules of every stage apply; other nodes stay as they
// are, their parts unsimplified.
Expr unstaged(Workspace& ws, const Expr& e) {
  DepthGuard guard;
  if (Expr r = any_stage(ws, e, unstaged)) return r;
  return e;
}

}  // namespace

int current_stage(const Workspace& ws) {
  Expr s = ws.store.system_value("#s");
  if (!s.is(K::integ)) return 0;
  int stage = s.integ_value();
  return stage >= 1 && stage <= 3 ? stage : 0;
}

Expr reduce_pass(Workspace& ws, const Expr& e) { return reduce_pass(ws, e, current_stage(ws)); }

Expr reduce_pass(Workspace& ws, const Expr& e, int stage) {
  if (!e) return e;
  switch (stage) {
    case 1: return normalise(ws, e);
    case 2: return simplify_node(ws, e);
    case 3: return display(ws, e);
    default: return unstaged(ws, e);
  }
}

Expr reduce(Workspace& ws, const Expr& e) {
  Expr result = e;
  for (std::int16_t stage = 1; stage <= 3; ++stage) {
    Remembered::write_stage(ws, stage);
    result = reduce_pass(ws, result, stage);
  }
  return result;
}

bool reduce_matches(Workspace& ws, const Expr& e, const Expr& target) {
  return expr_same(reduce(ws, e), target);
}

Expr subtract_terms(Workspace& ws, const Expr& a, const Expr& b) {
  DepthGuard guard;
  if (Expr stored = ws.store.lookup_value(make_plus(a, make_mult(make_int(-1), b)))) {
    return stored;
  }
  if (b.is_var("undefined") || a.is_var("undefined")) return make_var("undefined");
  if (b.is_var("discont") || a.is_var("discont")) return make_var("discont");
  if (b.is_int(0)) return a;
  if (a.is(K::int_) && b.is(K::int_)) return make_int(checked(a.value() - b.value()));
  if (a.is_int(0)) return make_mult(make_int(-1), b);
  // a - (b1 + b2) -> (a - b1) - b2
  if (b.is(K::plus)) return subtract_terms(ws, subtract_terms(ws, a, b.left()), b.right());
  // a - (b1 - b2) -> (a - b1) + b2
  if (b.is(K::minus)) return make_plus(subtract_terms(ws, a, b.left()), b.right());
  return make_plus(a, make_mult(make_int(-1), b));
}

}  // namespace qv
