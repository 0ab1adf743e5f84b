/*
 * Fills one registry with the predicate, numeric, structure and string built-in groups, in that
 * order, each through register_builtin_rows.
 */
#include "simplify/builtins/builtins.h"

#include "simplify/builtins/numeric.h"
#include "simplify/builtins/predicates.h"
#include "simplify/builtins/strings.h"
#include "simplify/builtins/structure.h"

namespace qv {

void register_builtins(NameRegistry& names) {
  register_builtin_rows(names, predicate_builtins());
  register_builtin_rows(names, numeric_builtins());
  register_builtin_rows(names, structure_builtins());
  register_builtin_rows(names, string_builtins());
}

}  // namespace qv
