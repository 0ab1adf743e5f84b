// How large a polynomial the language functions take on. Degrees are capped where the kernel's
// running time grows fast (a call beyond a cap stays unevaluated), and a polynomial about to be
// built must fit in the expression memory still free, or the statement ends with the memory
// fault like any other expression that outgrows it.
#pragma once

#include <flint/flint.h>

namespace qv {

// Any variable of a polynomial read from an expression.
inline constexpr slong kMaxReadDegree = 100000;
// Factorisation in one variable (factor, apart, roots) and resultants; x^1000 - 1 factors in
// half a second.
inline constexpr slong kMaxFactorDegree = 1000;
// Factorisation in several variables (the degree in each, and the number of terms), and
// resultants with other symbols in the coefficients.
inline constexpr slong kMaxMultiFactorDegree = 200;
inline constexpr slong kMaxMultiFactorTerms = 2000;
// Roots of irreducible factors of degree 3 or more, isolated numerically.
inline constexpr slong kMaxNumericRootsDegree = 200;

// Ends the statement with fault 1002 unless a polynomial of `terms` terms with coefficients of
// `bits` bits in `variables` variables fits in the memory left for expressions. The sizes are
// estimates, passed as doubles so that they cannot overflow.
void check_polynomial_size(double terms, double bits, slong variables);

}  // namespace qv
