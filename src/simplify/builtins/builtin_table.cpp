/*
 * Turns each row handler of a table into a registry entry, so that a handler's result becomes the
 * entry's answer.
 */
#include "simplify/builtins/builtin_table.h"

#include <optional>

namespace qv {

void register_builtin_rows(NameRegistry& names, std::span<const Builtin> group) {
  for (const Builtin& builtin : group) {
    names.add(builtin.name, NameKind::builtin,
              [rows = builtin.rows](Workspace& ws, const Expr& arg) -> std::optional<Expr> {
                Expr result = rows(ws, arg);
                // An empty Expr becomes nullopt, which the registry sees as no match.
                if (!result) return std::nullopt;
                return result;
              });
  }
}

}  // namespace qv
