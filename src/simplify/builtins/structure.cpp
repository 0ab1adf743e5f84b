#include "simplify/builtins/structure.h"

// The built-ins that take expressions apart: sides of equations and relations, parts of
// fractions and powers, arguments of calls, elements of lists, and the type of a node.
#include <array>

#include "simplify/numbers.h"

namespace qv {

namespace {

using K = ExprKind;

bool is_equation_or_relation(const Expr& arg) { return arg.is(K::eq) || arg.is(K::opl); }

Expr left(Workspace&, const Expr& arg) {
  return is_equation_or_relation(arg) ? arg.left() : Expr();
}

Expr right(Workspace&, const Expr& arg) {
  return is_equation_or_relation(arg) ? arg.right() : Expr();
}

Expr nume(Workspace&, const Expr& arg) { return arg.is(K::fract) ? make_int(arg.num()) : Expr(); }
Expr deno(Workspace&, const Expr& arg) { return arg.is(K::fract) ? make_int(arg.den()) : Expr(); }

// type(x) -> the kind of x as a string; f(...) by its name, relations by their operator
Expr type(Workspace&, const Expr& arg) {
  switch (arg.kind()) {
    case K::int_: return make_string(to_whole(arg.value()) ? "integer" : "real");
    case K::fract: return make_string("ratio");
    case K::complex: return make_string("complex");
    case K::var: return make_string("symbol");
    case K::string: return make_string("string");
    case K::blan: return make_string("[]");
    case K::f: return make_string(arg.name() + "()");
    case K::opl: return make_string(arg.op());
    case K::eq: return make_string("=");
    case K::plus: return make_string("+");
    case K::minus: return make_string("-");
    case K::mult: return make_string("*");
    case K::power: return make_string("^");
    case K::comma: return make_string(",");
    default: return Expr();
  }
}

Expr base(Workspace&, const Expr& arg) { return arg.is(K::power) ? arg.left() : Expr(); }
Expr power(Workspace&, const Expr& arg) { return arg.is(K::power) ? arg.right() : Expr(); }
// argue(f(a)) -> [a]
Expr argue(Workspace&, const Expr& arg) { return arg.is(K::f) ? make_blan(arg.arg()) : Expr(); }
// sequence([a]) -> a
Expr sequence(Workspace&, const Expr& arg) { return arg.is(K::blan) ? arg.arg() : Expr(); }

constexpr std::array kStructure{
    Builtin{"left", left},   Builtin{"right", right}, Builtin{"nume", nume},
    Builtin{"deno", deno},   Builtin{"type", type},   Builtin{"base", base},
    Builtin{"power", power}, Builtin{"argue", argue}, Builtin{"sequence", sequence},
};

}  // namespace

std::span<const Builtin> structure_builtins() { return kStructure; }

}  // namespace qv
