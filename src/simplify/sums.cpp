// The stage-2 sum: like terms collected, special symbols propagated, terms kept in a sorted,
// left-nested chain.
#include "simplify/sums.h"

#include "runtime/faults.h"
#include "simplify/chain_terms.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/product_rules.h"
#include "simplify/reduce.h"
#include "simplify/sum_product_memo.h"
#include "simplify/term_order.h"

namespace qv {

namespace {

using K = ExprKind;

bool is_minus_inf(const Expr& e) {
  return e.is(K::mult) && e.left().is_int(-1) && e.right().is_var("inf");
}

bool is_real(Workspace& ws, const Expr& e) { return evaluate_function(ws, "isreal", e).is_int(1); }

// The special symbols; empty when none decides the sum.
Expr add_special(Workspace& ws, const Expr& a, const Expr& b) {
  // undefined absorbs everything, then discont
  if (b.is_var("undefined") || a.is_var("undefined")) return make_var("undefined");
  if (b.is_var("discont") || a.is_var("discont")) return make_var("discont");
  // 0 + b -> b
  if (a.is_int(0)) return b;
  // a + 0 -> a
  if (b.is_int(0)) return a;
  // (x + y i) + inf -> y i + inf: the real part is swallowed, the imaginary part stays
  if (a.is(K::complex) && (b.is_var("inf") || is_minus_inf(b))) {
    return make_plus(make_complex(0, a.im()), b);
  }
  // x + inf -> inf, for any symbol x
  if (a.is(K::var) && b.is_var("inf")) return b;
  // inf + x -> inf
  if (a.is_var("inf") && b.is(K::var)) return a;
  // real + inf -> inf
  if (b.is_var("inf") && is_real(ws, a)) return b;
  // inf + real -> inf
  if (a.is_var("inf") && is_real(ws, b)) return a;
  // real + (-inf) -> -inf
  if (is_minus_inf(b) && is_real(ws, a)) return b;
  // (-inf) + real -> -inf
  if (is_minus_inf(a) && is_real(ws, b)) return a;
  return Expr();
}

// Like terms with a number coefficient in front; empty when the terms are not alike.
Expr add_like_terms(Workspace& ws, const Expr& a, const Expr& b) {
  // x + x -> 2 x
  if (expr_same(a, b)) return multiply_factors(ws, make_int(2), a);
  // x + n x -> (n + 1) x
  if (b.is(K::mult) && b.left().is(K::int_) && expr_same(b.right(), a)) {
    return multiply_factors(ws, make_int(b.left().value() + 1), a);
  }
  // n x + x -> (n + 1) x
  if (a.is(K::mult) && a.left().is(K::int_) && expr_same(a.right(), b)) {
    return multiply_factors(ws, make_int(a.left().value() + 1), a.right());
  }
  // x + p/q x -> (p + q)/q x, normal because p/q was
  if (b.is(K::mult) && b.left().is(K::fract) && expr_same(b.right(), a)) {
    const Expr& c = b.left();
    return make_mult(make_fract(c.num() + c.den(), c.den()), a);
  }
  // p/q x + x -> (p + q)/q x
  if (a.is(K::mult) && a.left().is(K::fract) && expr_same(a.right(), b)) {
    const Expr& c = a.left();
    return make_mult(make_fract(c.num() + c.den(), c.den()), a.right());
  }
  return Expr();
}

// One call of add_terms: the rules, with the sums already made during the call.
class SumRules {
 public:
  explicit SumRules(Workspace& ws) : ws_(ws) {}
  Expr add(const Expr& a, const Expr& b);

 private:
  Expr apply_rules(const Expr& a, const Expr& b, const Expr& built);
  Expr add_elementwise(const Expr& a, const Expr& b);

  Workspace& ws_;
  MadeResults made_;
};

// An equation, a sequence or a list is added element by element; empty when neither operand
// is one.
Expr SumRules::add_elementwise(const Expr& a, const Expr& b) {
  // (a1 = a2) + (b1 = b2) -> a1 + b1 = a2 + b2
  if (a.is(K::eq) && b.is(K::eq)) {
    Expr left = add(a.left(), b.left());
    return make_eq(left, add(a.right(), b.right()));
  }
  // a + (b1 = b2) -> a + b1 = a + b2
  if (b.is(K::eq)) {
    Expr left = add(a, b.left());
    return make_eq(left, add(a, b.right()));
  }
  // (a1 = a2) + b -> a1 + b = a2 + b
  if (a.is(K::eq)) {
    Expr left = add(a.left(), b);
    return make_eq(left, add(a.right(), b));
  }
  // (a1, a2) + (b1, b2) -> (a1 + b1, a2 + b2)
  if (a.is(K::comma) && b.is(K::comma)) {
    Expr first = add(a.left(), b.left());
    return make_comma(first, add(a.right(), b.right()));
  }
  // a + (b1, b2) -> (a + b1, a + b2)
  if (b.is(K::comma)) {
    Expr first = add(a, b.left());
    return make_comma(first, add(a, b.right()));
  }
  // (a1, a2) + b -> (a1 + b, a2 + b)
  if (a.is(K::comma)) {
    Expr first = add(a.left(), b);
    return make_comma(first, add(a.right(), b));
  }
  // [a] + [b] -> [a + b]
  if (a.is(K::blan) && b.is(K::blan)) return make_blan(add(a.arg(), b.arg()));
  // [a] + b -> [a + b]
  if (a.is(K::blan)) return make_blan(add(a.arg(), b));
  // a + [b] -> [a + b]
  if (b.is(K::blan)) return make_blan(add(a, b.arg()));
  return Expr();
}

Expr SumRules::add(const Expr& a, const Expr& b) {
  DepthGuard guard;
  // The key of a user's value for a + b, of the sums made, and the sum built when no rule
  // applies.
  Expr built = make_plus(a, b);
  if (Expr made = made_.find(built)) return made;
  Expr result = apply_rules(a, b, built);
  made_.keep(built, result);
  return result;
}

Expr SumRules::apply_rules(const Expr& a, const Expr& b, const Expr& built) {
  if (Expr stored = ws_.store.lookup_value(built)) return stored;
  if (Expr special = add_special(ws_, a, b)) return special;
  // numbers add by the number table; a pair without a row goes on
  if (a.is_number() && b.is_number()) {
    if (Expr total = number_sum(ws_, a, b)) return total;
  }
  if (Expr like = add_like_terms(ws_, a, b)) return like;
  bool both_products = a.is(K::mult) && b.is(K::mult);
  // a1 X + b1 X -> (a1 + b1) X, when a1 + b1 combines
  if (both_products && expr_same(a.right(), b.right())) {
    Expr coefficient = add(a.left(), b.left());
    if (!coefficient.is(K::plus)) return multiply_factors(ws_, coefficient, a.right());
  }
  // X a2 + X b2 -> (a2 + b2) X, when a2 + b2 combines
  if (both_products && expr_same(a.left(), b.left())) {
    Expr rest = add(a.right(), b.right());
    if (!rest.is(K::plus)) return multiply_factors(ws_, rest, a.left());
  }
  // a + (b1 + b2) -> (a + b1) + b2
  if (b.is(K::plus)) return add(add(a, b.left()), b.right());
  if (a.is(K::plus)) {
    const Expr& a1 = a.left();
    const Expr& a2 = a.right();
    // (a1 + a2) + b -> a1 + (a2 + b), when b combines with the last term
    Expr with_last = add(a2, b);
    if (!with_last.is(K::plus)) return add(a1, with_last);
    // (a1 + a2) + b -> a2 + (a1 + b), when b combines with an earlier term
    Expr with_rest = add(a1, b);
    if (!with_rest.is(K::plus)) return add(a2, with_rest);
    // (a1 + a2) + b -> (a1 + b) + a2 when b belongs before a2, with the trial just made
    if (term_after(a2, b)) return make_plus(with_rest, a2);
  }
  if (Expr elements = add_elementwise(a, b)) return elements;
  // a + b -> b + a when b belongs first
  if (term_after(a, b)) {
    // a swapped sum or product is taken apart again (see MadeResults)
    if (a.is(K::plus) || a.is(K::mult)) made_.start_keeping();
    if (!a.is(K::plus) || !b.is(K::mult)) return add(b, a);
    // a sum behind a product can come back to this swap (see MadeResults)
    if (!made_.begin_swap(built)) return built;
    Expr swapped = add(b, a);
    made_.end_swap(built);
    return swapped;
  }
  return built;
}

// A sum's terms can be kept sorted while no user value is stored for any sum.
bool no_stored_sums(const Workspace& ws) { return ws.store.getvar.keys_of_kind(K::plus) == 0; }

const ChainRules kSumChain{
    K::plus,        make_plus, add_terms_by_rules, orderly_term,          term_key,
    no_stored_sums, 0,         lasting_sum,        positive_orderly_term, unchanging_factors_key};

}  // namespace

Expr add_terms_by_rules(Workspace& ws, const Expr& a, const Expr& b) {
  return SumRules(ws).add(a, b);
}

const ChainRules& sum_chain_rules() { return kSumChain; }

Expr add_terms(Workspace& ws, const Expr& a, const Expr& b) {
  if (!a.is(K::plus) && !b.is(K::plus)) return add_terms_by_rules(ws, a, b);
  SortedChain sum(ws, kSumChain);
  sum.start(a);
  sum.add(b);
  return sum.result();
}

}  // namespace qv
