/*
 * Binds the integration helper names to the functions that compute them. A constant table holds
 * one row per name, and register_integral_helpers passes the whole table to the name registry in a
 * single call.
 */
#include "calculus/integral_helpers.h"

#include <array>

#include "calculus/integral_definite.h"
#include "calculus/integral_parts.h"
#include "calculus/integral_radicals.h"
#include "calculus/integral_substitution.h"
#include "calculus/integral_trig.h"
#include "simplify/builtins/builtin_table.h"

namespace qv {

namespace {

// Each row maps the name a statement calls to a function that takes the workspace and the
// evaluated argument.
constexpr std::array kHelpers{
    Builtin{"intesubstitution", substitution_method},
    Builtin{"interoot", root_substitution_method},
    Builtin{"inteexponential", exponential_substitution_method},
    Builtin{"inteparts", parts_method},
    Builtin{"inteexpand", expansion_method},
    Builtin{"intetrig", trig_power_method},
    Builtin{"intelinear", trig_linear_method},
    Builtin{"interadical", radical_method},
    Builtin{"intequadratic", quadratic_method},
    Builtin{"intedefinite", definite_integral},
    Builtin{"ninte", numeric_integral},
};

}  // namespace

void register_integral_helpers(NameRegistry& names) { register_builtin_rows(names, kHelpers); }

}  // namespace qv
