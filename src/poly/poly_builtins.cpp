#include "poly/poly_builtins.h"

#include <array>

#include "model/chain.h"
#include "poly/poly_functions.h"

namespace qv {

namespace {

constexpr std::array<const PolyFunction*, 10> kFunctions{
    &kFactorFunction,    &kCancelFunction, &kApartFunction,     &kQuotientFunction,
    &kRemainderFunction, &kGcdFunction,    &kResultantFunction, &kDegreeFunction,
    &kCoeffsFunction,    &kRootsFunction,
};

// The helper of one function. A call it does not take stays as written; should FLINT give up
// on an input it took, the call stays too, under the library function's name.
template <const PolyFunction& F>
Expr helper(Workspace& ws, const Expr& arg) {
  std::vector<Expr> args = chain_elements(arg);
  std::optional<PolyReading> input = F.read(args);
  if (!input) return Expr();
  if (Expr result = F.compute(ws, args, *input)) return result;
  return make_f(std::string(F.name), arg);
}

// poly_applies("name", arguments...) -> 1 when the helper of the function name takes the
// arguments, else 0
Expr applies(Workspace&, const Expr& arg) {
  std::vector<Expr> args = chain_elements(arg);
  if (args.size() < 2 || !args.front().is(ExprKind::string)) return Expr();
  for (const PolyFunction* f : kFunctions) {
    if (f->name != args.front().name()) continue;
    args.erase(args.begin());
    return make_int(f->read(args) ? 1 : 0);
  }
  return Expr();
}

constexpr std::array kHelpers{
    Builtin{"poly_applies", applies},
    Builtin{"poly_factor", helper<kFactorFunction>},
    Builtin{"poly_cancel", helper<kCancelFunction>},
    Builtin{"poly_apart", helper<kApartFunction>},
    Builtin{"poly_quotient", helper<kQuotientFunction>},
    Builtin{"poly_remainder", helper<kRemainderFunction>},
    Builtin{"poly_gcd", helper<kGcdFunction>},
    Builtin{"poly_resultant", helper<kResultantFunction>},
    Builtin{"poly_degree", helper<kDegreeFunction>},
    Builtin{"poly_coeffs", helper<kCoeffsFunction>},
    Builtin{"poly_roots", helper<kRootsFunction>},
};

}  // namespace

std::span<const Builtin> polynomial_builtins() { return kHelpers; }

}  // namespace qv
