// Shared pieces of the integration rules: slopes, constant tests, quadratics and node builders.
#pragma once

#include <optional>
#include <string_view>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// An f node called `name` with one argument (not a sequence).
bool is_unary_call(const Expr& e, std::string_view name);
// An f node with one argument, whatever its name.
bool is_unary_call(const Expr& e);
// Not an unevaluated call of d or inte.
bool is_known(const Expr& e);
// The value of an int node; none for anything else.
std::optional<double> int_value(const Expr& e);

// E constant with respect to x: its simplified derivative is 0.
bool is_constant(Workspace& ws, const Expr& e, const Expr& x);
// The slope of a linear u (a constant, non-zero derivative); empty when u is not linear.
Expr linear_slope(Workspace& ws, const Expr& u, const Expr& x);

// e^-1
Expr reciprocal(const Expr& e);
// A number computed in real arithmetic, stored as an int node.
Expr number(double v);

// a x^2 + b x + c with real numbers and a not 0.
struct Quadratic {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};
std::optional<Quadratic> quadratic_in(Workspace& ws, const Expr& u, const Expr& x);
// The integral of 1/(a x^2 + b x + c), by the sign of its discriminant.
Expr reciprocal_quadratic_integral(const Quadratic& q, const Expr& x);

}  // namespace qv
