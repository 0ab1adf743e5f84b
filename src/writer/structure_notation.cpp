/*
 * Builds the structure notation in one string: append_structure writes a node's kind name and its
 * fields in the order fields_of gives, and append_field recurses into the left and right subtrees.
 * Reals use the six-digit general form, and strings are quoted.
 */
#include "writer/structure_notation.h"

#include <string>
#include <vector>

#include "runtime/faults.h"
#include "writer/notation_writer.h"
#include "writer/number_format.h"

namespace qv {

namespace {

// Escapes line ends, quotes and backslashes, so a"b is written "a\"b" and the text stays on one
// line.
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

// Coefficients as a bracketed list without blanks, e.g. [1,2.5].
void append_reals(std::string& out, const std::vector<double>& reals) {
  out += '[';
  const char* separator = "";
  for (double c : reals) {
    out += separator;
    out += format_general(c);
    separator = ",";
  }
  out += ']';
}

// Declared ahead because it and append_field call each other.
void append_structure(std::string& out, const Expr& e);

void append_field(std::string& out, const Expr& e, ExprField field) {
  switch (field) {
    case ExprField::name: append_quoted(out, e.name()); break;
    case ExprField::op: append_quoted(out, e.op()); break;
    case ExprField::value: out += format_general(e.value()); break;
    case ExprField::num: out += format_general(e.num()); break;
    case ExprField::den: out += format_general(e.den()); break;
    case ExprField::re: out += format_general(e.re()); break;
    case ExprField::im: out += format_general(e.im()); break;
    case ExprField::integ_value: out += std::to_string(e.integ_value()); break;
    case ExprField::coeffs: append_reals(out, e.coeffs()); break;
    case ExprField::left: append_structure(out, e.left()); break;
    case ExprField::right: append_structure(out, e.right()); break;
  }
}

// kind(field,field,...) with the fields in declared order.
void append_structure(std::string& out, const Expr& e) {
  DepthGuard guard;
  out += kind_name(e.kind());
  out += '(';
  // The separator is empty before the first field, so no comma leads.
  const char* separator = "";
  for (ExprField field : fields_of(e.kind())) {
    out += separator;
    append_field(out, e, field);
    separator = ",";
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
