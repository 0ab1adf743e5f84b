#include "simplify/builtins/predicates.h"

#include "simplify/relations.h"

// The type tests: each answers int 1 or int 0 for any argument.
#include <array>

#include "simplify/functions.h"
#include "simplify/numbers.h"

namespace qv {

namespace {

using K = ExprKind;

Expr truth(bool holds) { return make_int(holds ? 1 : 0); }

// issame(a, b) -> 1 when a and b are the same tree
Expr issame(Workspace&, const Expr& arg) {
  return truth(arg.is(K::comma) && expr_same(arg.left(), arg.right()));
}
Expr isodd(Workspace&, const Expr& arg) { return truth(arg.is(K::int_) && is_odd(arg.value())); }
Expr iseven(Workspace&, const Expr& arg) { return truth(arg.is(K::int_) && is_even(arg.value())); }
Expr isinteger(Workspace&, const Expr& arg) {
  return truth(arg.is(K::int_) && to_whole(arg.value()).has_value());
}
Expr isratio(Workspace&, const Expr& arg) { return truth(arg.is(K::fract)); }
// A symbol counts as real only through a value the user stored for isreal(x).
Expr isreal(Workspace&, const Expr& arg) { return truth(arg.is(K::int_) || arg.is(K::fract)); }
Expr iscomplex(Workspace&, const Expr& arg) { return truth(arg.is(K::complex)); }
Expr isnumber(Workspace&, const Expr& arg) { return truth(arg.is_number()); }
Expr islist(Workspace&, const Expr& arg) { return truth(arg.is(K::blan)); }
// isfree(e, x) -> 1 when x does not occur in e
Expr isfree(Workspace&, const Expr& arg) {
  return truth(arg.is(K::comma) && free_of(arg.left(), arg.right()));
}

constexpr std::array kPredicates{
    Builtin{"issame", issame},       Builtin{"isodd", isodd},       Builtin{"iseven", iseven},
    Builtin{"isinteger", isinteger}, Builtin{"isratio", isratio},   Builtin{"isreal", isreal},
    Builtin{"iscomplex", iscomplex}, Builtin{"isnumber", isnumber}, Builtin{"islist", islist},
    Builtin{"isfree", isfree},
};

}  // namespace

std::span<const Builtin> predicate_builtins() { return kPredicates; }

}  // namespace qv
