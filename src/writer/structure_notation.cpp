#include "writer/structure_notation.h"

#include <string>

#include "runtime/faults.h"
#include "writer/notation_writer.h"
#include "writer/number_format.h"

namespace qv {

namespace {

void append_quoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  out += '"';
}

// kind(field,field,...) with the fields in declared order.
void append_structure(std::string& out, const Expr& e) {
  DepthGuard guard;
  out += kind_name(e.kind());
  out += '(';
  switch (e.kind()) {
    case ExprKind::var:
    case ExprKind::pattern:
    case ExprKind::string: append_quoted(out, e.name()); break;
    case ExprKind::integ: out += std::to_string(e.integ_value()); break;
    case ExprKind::int_: out += format_general(e.value()); break;
    case ExprKind::fract:
      out += format_general(e.num());
      out += ',';
      out += format_general(e.den());
      break;
    case ExprKind::complex:
      out += format_general(e.re());
      out += ',';
      out += format_general(e.im());
      break;
    case ExprKind::poly: {
      append_structure(out, e.left());
      out += ",[";
      const char* separator = "";
      for (double c : e.coeffs()) {
        out += separator;
        out += format_general(c);
        separator = ",";
      }
      out += ']';
      break;
    }
    case ExprKind::plus:
    case ExprKind::minus:
    case ExprKind::mult:
    case ExprKind::divide:
    case ExprKind::power:
    case ExprKind::assign:
    case ExprKind::eq:
    case ExprKind::comma:
      append_structure(out, e.left());
      out += ',';
      append_structure(out, e.right());
      break;
    case ExprKind::sign:
    case ExprKind::blan: append_structure(out, e.left()); break;
    case ExprKind::opl:
      append_structure(out, e.left());
      out += ',';
      append_quoted(out, e.op());
      out += ',';
      append_structure(out, e.right());
      break;
    case ExprKind::f:
    case ExprKind::index:
      append_quoted(out, e.name());
      out += ',';
      append_structure(out, e.arg());
      break;
  }
  out += ')';
}

}  // namespace

std::string structure_notation(const Expr& e) {
  std::string out;
  append_structure(out, e);
  return out;
}

}  // namespace qv
