// The three passes as written: one function for every node, the stage tested in each case.

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "runtime/faults.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/reference/literal_simplifier.h"
#include "simplify/relations.h"

namespace qv::reference {

namespace {

using K = ExprKind;

constexpr std::uint32_t kRandomModulus = 3130173u;

// Switches numeric on while the operands of a relation are simplified. The kept value comes
// back however the relation ends, a fault included, so the store is never left changed.
class NumericOnScope {
 public:
  NumericOnScope(Store& store, Expr kept)
      : store_(store), key_(make_var("numeric")), kept_(std::move(kept)) {
    store_.set_value(key_, make_var("on"));
  }
  NumericOnScope(const NumericOnScope&) = delete;
  NumericOnScope& operator=(const NumericOnScope&) = delete;
  // Written directly rather than through set_value, which would refuse to store a kept value
  // that happens to be var "numeric" itself.
  ~NumericOnScope() {
    store_.getvar.remove(key_);
    store_.getvar.push_back(key_, kept_);
  }

 private:
  Store& store_;
  Expr key_;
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

Expr pass(Workspace& ws, const Expr& e, int stage);

Expr pass_var(Workspace& ws, const Expr& e) {
  // A screen query reads the screen's state whenever it is simplified.
  if (const NameHandler* query = ws.names.find(e.name(), NameKind::query)) {
    if (std::optional<Expr> answer = (*query)(ws, e)) return *answer;
  }
  if (e.name() == "random") {
    return make_int(static_cast<double>(ws.next_random() % kRandomModulus) / kRandomModulus);
  }
  if (ws.store.switch_is("numeric", "on")) {
    if (std::optional<double> value = ws.store.constant_value(e.name())) {
      return make_int(checked(*value));
    }
  }
  return e;
}

Expr pass_relation(Workspace& ws, const Expr& e, int stage) {
  if (stage == 1 || stage == 3) {
    Expr a = pass(ws, e.left(), stage);
    return make_opl(a, e.op(), pass(ws, e.right(), stage));
  }
  if (stage != 2) return e;
  // Relations are decided on floating values, so numeric is on while the operands simplify.
  Expr kept = ws.store.system_value("numeric");
  if (!kept) return e;
  NumericOnScope numeric_on(ws.store, kept);
  Expr a = pass(ws, e.left(), stage);
  Expr b = pass(ws, e.right(), stage);
  return evaluate_relation(ws, a, e.op(), b);
}

Expr pass(Workspace& ws, const Expr& e, int stage) {
  DepthGuard guard;
  auto r = [&](const Expr& child) { return pass(ws, child, stage); };
  switch (e.kind()) {
    case K::int_:
      if (e.value() > kInfinityLimit) return make_var("inf");
      if (e.value() < -kInfinityLimit) return make_sign(make_var("inf"));
      return e;
    case K::var: return pass_var(ws, e);
    case K::complex:
      if (e.im() == 0) return make_int(e.re());
      if (std::fabs(e.re()) > kInfinityLimit && std::fabs(e.im()) > kInfinityLimit) {
        return make_var("c_inf");
      }
      return e;
    case K::fract: return make_fraction(ws, e.num(), e.den());
    case K::sign:
      if (stage == 1) return make_mult(make_int(-1), r(e.arg()));
      if (stage == 2 || stage == 3) return make_sign(r(e.arg()));
      return e;
    case K::plus:
      if (stage == 1) {
        Expr a = r(e.left());
        return make_plus(a, r(e.right()));
      }
      if (stage == 2) {
        Expr a = r(e.left());
        return add_terms(ws, a, r(e.right()));
      }
      if (stage == 3) {
        Expr a = r(e.left());
        return display_sum(a, r(e.right()));
      }
      return e;
    case K::minus:
      if (stage == 1) {
        Expr a = r(e.left());
        return subtract_terms(ws, a, r(e.right()));
      }
      if (stage == 2 || stage == 3) {
        Expr a = r(e.left());
        return make_minus(a, r(e.right()));
      }
      return e;
    case K::mult:
      if (stage == 1) {
        Expr a = r(e.left());
        return make_mult(a, r(e.right()));
      }
      if (stage == 2) {
        Expr a = r(e.left());
        return multiply_factors(ws, a, r(e.right()));
      }
      if (stage == 3) {
        Expr a = r(e.left());
        return display_product(a, r(e.right()));
      }
      return e;
    case K::divide:
      // a / b -> a * b^-1
      if (stage == 1) {
        Expr a = r(e.left());
        return make_mult(a, make_power(r(e.right()), make_int(-1)));
      }
      if (stage == 2 || stage == 3) {
        Expr a = r(e.left());
        return make_divide(a, r(e.right()));
      }
      return e;
    case K::power:
      if (stage == 1 || stage == 3) {
        Expr a = r(e.left());
        return make_power(a, r(e.right()));
      }
      if (stage == 2) {
        Expr a = r(e.left());
        return raise_power(ws, a, r(e.right()));
      }
      return e;
    case K::f:
      // sqrt(a) -> a^0.5, at every stage
      if (e.name() == "sqrt") return raise_power(ws, r(e.arg()), make_int(0.5));
      if (stage == 1 || stage == 3) return make_f(e.name(), r(e.arg()));
      if (stage == 2) return evaluate_function(ws, e.name(), r(e.arg()));
      return e;
    case K::opl: return pass_relation(ws, e, stage);
    case K::comma: {
      Expr a = r(e.left());
      return make_comma(a, r(e.right()));
    }
    case K::eq: {
      Expr a = r(e.left());
      return make_eq(a, r(e.right()));
    }
    case K::blan: return make_blan(r(e.arg()));
    case K::index: return make_index(e.name(), r(e.arg()));
    default: return e;
  }
}

}  // namespace

Expr reduce_pass(Workspace& ws, const Expr& e, int stage) {
  if (!e) return e;
  return pass(ws, e, stage);
}

Expr reduce(Workspace& ws, const Expr& e) {
  Expr result = e;
  for (std::int16_t stage = 1; stage <= 3; ++stage) {
    ws.store.set_system_value("#s", make_integ(stage));
    result = reduce_pass(ws, result, stage);
  }
  return result;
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

}  // namespace qv::reference
