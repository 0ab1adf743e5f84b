// A compact structure notation for parser tests: var x prints as x, pattern x as x_, string s
// as "s", int 2 as 2, every other node as kind(fields).
#pragma once

#include <sstream>
#include <string>

#include "model/expr.h"

namespace qv::test {

inline std::string show(const Expr& e) {
  std::ostringstream out;
  switch (e.kind()) {
    case ExprKind::var: return e.name();
    case ExprKind::pattern: return e.name() + "_";
    case ExprKind::string: return "\"" + e.name() + "\"";
    case ExprKind::int_: out << e.value(); return out.str();
    case ExprKind::fract: out << "fract(" << e.num() << "," << e.den() << ")"; return out.str();
    case ExprKind::complex: out << "complex(" << e.re() << "," << e.im() << ")"; return out.str();
    case ExprKind::sign:
    case ExprKind::blan: return std::string(kind_name(e.kind())) + "(" + show(e.left()) + ")";
    case ExprKind::f:
    case ExprKind::index:
      return std::string(kind_name(e.kind())) + "(" + e.name() + "," + show(e.arg()) + ")";
    case ExprKind::opl: return "opl(" + show(e.left()) + "," + e.op() + "," + show(e.right()) + ")";
    case ExprKind::integ:
    case ExprKind::poly: return "<" + std::string(kind_name(e.kind())) + ">";
    default:
      return std::string(kind_name(e.kind())) + "(" + show(e.left()) + "," + show(e.right()) + ")";
  }
}

}  // namespace qv::test
