// The stage-2 product: like factors collected into powers, special symbols propagated, factors
// kept in a sorted, left-nested chain, numbers distributed over sums.
#include "simplify/product_rules.h"

#include "runtime/faults.h"
#include "simplify/chain_terms.h"
#include "simplify/functions.h"
#include "simplify/numbers.h"
#include "simplify/powers.h"
#include "simplify/reduce.h"
#include "simplify/relations.h"
#include "simplify/sum_product_memo.h"
#include "simplify/sums.h"
#include "simplify/term_order.h"

namespace qv {

namespace {

using K = ExprKind;

Expr minus_inf() { return make_mult(make_int(-1), make_var("inf")); }

bool positive(Workspace& ws, const Expr& e) { return relation_holds(ws, e, ">", make_int(0)); }
bool negative(Workspace& ws, const Expr& e) { return relation_holds(ws, e, "<", make_int(0)); }

// The user's assumption that x is real, as stored (not as the isreal function would decide).
bool assumed_real(const Workspace& ws, const Expr& x) {
  return ws.store.lookup_value(make_f("isreal", x)).is_int(1);
}

bool is_call(const Expr& e, const char* name) { return e.is(K::f) && e.name() == name; }

// The special symbols; empty when none decides the product.
Expr multiply_special(Workspace& ws, const Expr& a, const Expr& b) {
  // undefined absorbs everything, then discont; so undefined 0 is undefined
  if (b.is_var("undefined") || a.is_var("undefined")) return make_var("undefined");
  if (b.is_var("discont") || a.is_var("discont")) return make_var("discont");
  // 0 b -> 0, a 0 -> 0
  if (a.is_int(0) || b.is_int(0)) return make_int(0);
  // 1 b -> b
  if (a.is_int(1)) return b;
  // a 1 -> a
  if (b.is_int(1)) return a;
  // positive zero -> zero
  if (b.is_var("zero") && positive(ws, a)) return b;
  // negative zero -> -zero
  if (b.is_var("zero") && negative(ws, a)) return make_mult(make_int(-1), b);
  // y i inf -> i inf (y > 0) or -i inf (otherwise)
  if (a.is(K::complex) && a.re() == 0 && b.is_var("inf")) {
    return make_mult(make_complex(0, a.im() > 0 ? 1 : -1), b);
  }
  // (x + y i) inf -> c_inf
  if (a.is(K::complex) && b.is_var("inf")) return make_var("c_inf");
  // positive inf -> inf
  if (b.is_var("inf") && positive(ws, a)) return b;
  // inf positive -> inf
  if (a.is_var("inf") && positive(ws, b)) return a;
  // inf negative -> -inf
  if (a.is_var("inf") && negative(ws, b)) return minus_inf();
  // negative inf -> -inf
  if (b.is_var("inf") && negative(ws, a)) return minus_inf();
  return Expr();
}

// Absolute value and sign of a symbol the user declared real; empty otherwise.
Expr multiply_abs_sign(const Workspace& ws, const Expr& a, const Expr& b) {
  // x^-1 |x| -> sign(x)^-1
  if (a.is(K::power) && a.right().is_int(-1) && is_call(b, "abs") && expr_same(b.arg(), a.left()) &&
      assumed_real(ws, a.left())) {
    return make_power(make_f("sign", a.left()), make_int(-1));
  }
  // x sign(x) -> |x|
  if (is_call(b, "sign") && expr_same(b.arg(), a) && assumed_real(ws, a)) {
    return make_f("abs", a);
  }
  // |x| sign(x) -> x
  if (is_call(a, "abs") && is_call(b, "sign") && expr_same(b.arg(), a.arg()) &&
      assumed_real(ws, a.arg())) {
    return a.arg();
  }
  return Expr();
}

// Like factors collected into one power; empty when the factors are not alike.
Expr multiply_like_factors(Workspace& ws, const Expr& a, const Expr& b) {
  // x x -> x^2
  if (expr_same(a, b)) return raise_power(ws, a, make_int(2));
  // x^p x^q -> x^(p + q)
  if (a.is(K::power) && b.is(K::power) && expr_same(a.left(), b.left())) {
    return raise_power(ws, a.left(), add_terms(ws, a.right(), b.right()));
  }
  // x^p x -> x^(1 + p)
  if (a.is(K::power) && expr_same(b, a.left())) {
    return raise_power(ws, a.left(), add_terms(ws, make_int(1), a.right()));
  }
  // x x^q -> x^(1 + q)
  if (b.is(K::power) && expr_same(a, b.left())) {
    return raise_power(ws, a, add_terms(ws, make_int(1), b.right()));
  }
  return Expr();
}

// One call of multiply_factors: the rules, with the products already made during the call.
class ProductRules {
 public:
  explicit ProductRules(Workspace& ws) : ws_(ws) {}
  Expr multiply(const Expr& a, const Expr& b);

 private:
  Expr apply_rules(const Expr& a, const Expr& b, const Expr& built);
  Expr common_quotient(const Expr& a, const Expr& b);
  Expr distribute(const Expr& a, const Expr& b);
  Expr multiply_elementwise(const Expr& a, const Expr& b);

  Workspace& ws_;
  MadeResults made_;
};

// (a1 + a2) / (b1 + b2) -> a2/b2 when a1/b1 is the same quotient; empty otherwise.
Expr ProductRules::common_quotient(const Expr& a, const Expr& b) {
  if (!a.is(K::plus) || !b.is(K::power) || !b.left().is(K::plus) || !b.right().is_int(-1)) {
    return Expr();
  }
  const Expr& denominator = b.left();
  Expr last = multiply(a.right(), raise_power(ws_, denominator.right(), make_int(-1)));
  Expr first = multiply(a.left(), raise_power(ws_, denominator.left(), make_int(-1)));
  return expr_same(last, first) ? last : Expr();
}

// Products of sums multiplied out: a number always, anything else with expand on. The two
// products are joined by a plain sum, not combined. Empty when nothing is distributed.
Expr ProductRules::distribute(const Expr& a, const Expr& b) {
  bool number = a.is(K::int_) || a.is(K::fract);
  bool expand = ws_.store.switch_is("expand", "on");
  // n (b1 + b2) -> n b1 + n b2, and a (b1 + b2) -> a b1 + a b2 with expand on
  if (b.is(K::plus) && (number || expand)) {
    Expr first = multiply(a, b.left());
    return make_plus(first, multiply(a, b.right()));
  }
  // (a1 + a2) b -> a1 b + a2 b with expand on
  if (a.is(K::plus) && expand) {
    Expr first = multiply(a.left(), b);
    return make_plus(first, multiply(a.right(), b));
  }
  return Expr();
}

// An equation, a sequence or a list is multiplied element by element; there is no rule for
// two equations beyond the first that applies. Empty when neither operand is one.
Expr ProductRules::multiply_elementwise(const Expr& a, const Expr& b) {
  // a (b1 = b2) -> a b1 = a b2
  if (b.is(K::eq)) {
    Expr left = multiply(a, b.left());
    return make_eq(left, multiply(a, b.right()));
  }
  // (a1 = a2) b -> a1 b = a2 b
  if (a.is(K::eq)) {
    Expr left = multiply(a.left(), b);
    return make_eq(left, multiply(a.right(), b));
  }
  // (a1, a2) (b1, b2) -> (a1 b1, a2 b2)
  if (a.is(K::comma) && b.is(K::comma)) {
    Expr first = multiply(a.left(), b.left());
    return make_comma(first, multiply(a.right(), b.right()));
  }
  // a (b1, b2) -> (a b1, a b2)
  if (b.is(K::comma)) {
    Expr first = multiply(a, b.left());
    return make_comma(first, multiply(a, b.right()));
  }
  // (a1, a2) b -> (a1 b, a2 b)
  if (a.is(K::comma)) {
    Expr first = multiply(a.left(), b);
    return make_comma(first, multiply(a.right(), b));
  }
  // [a] [b] -> [a b]
  if (a.is(K::blan) && b.is(K::blan)) return make_blan(multiply(a.arg(), b.arg()));
  // [a] b -> [a b]
  if (a.is(K::blan)) return make_blan(multiply(a.arg(), b));
  // a [b] -> [a b]
  if (b.is(K::blan)) return make_blan(multiply(a, b.arg()));
  return Expr();
}

Expr ProductRules::multiply(const Expr& a, const Expr& b) {
  DepthGuard guard;
  // The key of a user's value for a b, of the products made, and the product built when no
  // rule applies.
  Expr built = make_mult(a, b);
  if (Expr made = made_.find(built)) return made;
  Expr result = apply_rules(a, b, built);
  made_.keep(built, result);
  return result;
}

Expr ProductRules::apply_rules(const Expr& a, const Expr& b, const Expr& built) {
  if (Expr stored = ws_.store.lookup_value(built)) return stored;
  if (Expr special = multiply_special(ws_, a, b)) return special;
  // numbers multiply by the number table; a pair without a row goes on
  if (a.is_number() && b.is_number()) {
    if (Expr total = number_product(ws_, a, b)) return total;
  }
  if (Expr merged = multiply_abs_sign(ws_, a, b)) return merged;
  if (Expr power = multiply_like_factors(ws_, a, b)) return power;
  if (Expr quotient = common_quotient(a, b)) return quotient;
  // a (b1 b2) -> (a b1) b2
  if (b.is(K::mult)) return multiply(multiply(a, b.left()), b.right());
  if (a.is(K::mult)) {
    const Expr& a1 = a.left();
    const Expr& a2 = a.right();
    // (a1 a2) b -> a1 (a2 b), when b merges with the last factor
    Expr with_last = multiply(a2, b);
    if (!with_last.is(K::mult)) return multiply(a1, with_last);
    // (a1 a2) b -> a2 (a1 b), when b merges with an earlier factor
    Expr with_rest = multiply(a1, b);
    if (!with_rest.is(K::mult)) return multiply(a2, with_rest);
    // (a1 a2) b -> (a1 b) a2 when b belongs before a2, with the trial just made
    if (term_after(a2, b)) return make_mult(with_rest, a2);
  }
  if (Expr spread = distribute(a, b)) return spread;
  if (Expr elements = multiply_elementwise(a, b)) return elements;
  // a b -> b a when b belongs first
  if (term_after(a, b)) {
    // a swapped sum or product is taken apart again (see MadeResults)
    if (a.is(K::plus) || a.is(K::mult)) made_.start_keeping();
    return multiply(b, a);
  }
  return built;
}

// A product's factors can be kept sorted while no user value is stored for any product and no
// symbol is declared real (which lets |x| and sign(x) combine with x).
bool no_stored_products(const Workspace& ws) {
  return ws.store.getvar.keys_of_kind(K::mult) == 0 && !ws.store.getvar.has_function("isreal");
}

// Products hold no sums as factors: none is lasting, and `positive` is never consulted. No key
// keeps factors apart for good: two may combine into a number (sqrt(2) sqrt(2)), which then
// combines with the number in front.
const ChainRules kProductChain{K::mult,
                               make_mult,
                               multiply_factors_by_rules,
                               orderly_factor,
                               factor_key,
                               no_stored_products,
                               1,
                               no_lasting_sum,
                               orderly_factor,
                               nullptr};

}  // namespace

Expr multiply_factors_by_rules(Workspace& ws, const Expr& a, const Expr& b) {
  return ProductRules(ws).multiply(a, b);
}

const ChainRules& product_chain_rules() { return kProductChain; }

Expr multiply_factors(Workspace& ws, const Expr& a, const Expr& b) {
  if (!a.is(K::mult) && !b.is(K::mult)) return multiply_factors_by_rules(ws, a, b);
  SortedChain product(ws, kProductChain);
  product.start(a);
  product.add(b);
  return product.result();
}

}  // namespace qv
