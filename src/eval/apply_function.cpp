#include "eval/apply_function.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "eval/definition_shapes.h"
#include "runtime/faults.h"
#include "simplify/remembered.h"

namespace qv {

namespace {

// The commands whose result depends only on their argument and the store; the others (files,
// the system, tables written out, plots) act on the world, so a call that ran one is never
// remembered.
bool repeatable_command(const std::string& name) {
  static const std::unordered_set<std::string_view> names{"d",      "inte",   "coef",    "list",
                                                          "term",   "mult",   "subs",    "expand",
                                                          "factor", "length", "coefall", "member"};
  return names.count(name) != 0;
}

}  // namespace

Expr apply_function(Workspace& ws, const std::string& name, const Expr& arg) {
  // Entered again by every call inside a definition's body.
  DepthGuard guard;
  if (const NameHandler* command = ws.names.find(name, NameKind::command)) {
    if (!repeatable_command(name)) Remembered::of(ws).note_unrepeatable();
    if (std::optional<Expr> result = (*command)(ws, arg)) return *result;
  }
  if (Expr result = apply_definition(ws, name, arg)) return result;
  return make_f(name, arg);
}

}  // namespace qv
