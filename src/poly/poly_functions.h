// The polynomial functions behind the library files factor.LI, quotient.LI, ...: each reads its
// arguments into the kernel and computes on what it read. The reading alone answers whether
// the function applies, so that a library definition can leave a call it does not take
// unevaluated under its own name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"
#include "poly/tree_reader.h"

namespace qv {

struct PolyFunction {
  std::string_view name;  // of the library function it serves
  // The arguments read into the kernel; none when the function does not apply to them.
  std::optional<PolyReading> (*read)(const std::vector<Expr>& args);
  // The result, simplified; empty in the rare case that FLINT gives up on the input.
  Expr (*compute)(Workspace& ws, const std::vector<Expr>& args, PolyReading& input);
};

extern const PolyFunction kFactorFunction;     // factor(E, x), factor(E, [x, y, ...])
extern const PolyFunction kCancelFunction;     // cancel(E)
extern const PolyFunction kApartFunction;      // apart(E, x)
extern const PolyFunction kQuotientFunction;   // quotient(P, Q, x)
extern const PolyFunction kRemainderFunction;  // remainder(P, Q, x)
extern const PolyFunction kGcdFunction;        // polygcd(P, Q, x)
extern const PolyFunction kResultantFunction;  // resultant(P, Q, x)
extern const PolyFunction kDegreeFunction;     // degree(P, x)
extern const PolyFunction kCoeffsFunction;     // coeffs(P, x)
extern const PolyFunction kRootsFunction;      // roots(P, x)

// What the functions share.

// The variables named by an argument: one symbol, or with `lists` also a list [x, y, ...].
std::optional<std::vector<Expr>> named_variables(const Expr& argument, bool lists);

// The list [a, b, c], nested as the parser nests a written list.
Expr list_tree(const std::vector<Expr>& elements);

// A raw tree through the simplifier's first two stages: the form in which its second stage
// takes the result of a built-in function. The third stage, of the simplification that runs
// the call, prepares the whole for display.
Expr simplified(Workspace& ws, const Expr& raw);

// What a division by zero gives, as 1/0 and 0/0 do: discont, or undefined for a zero dividend.
Expr division_by_zero(bool zero_dividend);

}  // namespace qv
