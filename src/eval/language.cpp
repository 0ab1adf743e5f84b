/*
 * Fills a new workspace's name table with the built-in functions, integral helpers, polynomial
 * built-ins, commands and keyword statements, then sets its library loader.
 */
#include "eval/language.h"

#include "calculus/integral_helpers.h"
#include "eval/commands.h"
#include "eval/keywords.h"
#include "eval/library_loader.h"
#include "poly/poly_builtins.h"
#include "simplify/builtins/builtins.h"

namespace qv {

void install_language(Workspace& ws) {
  register_builtins(ws.names);
  register_integral_helpers(ws.names);
  register_builtin_rows(ws.names, polynomial_builtins());
  register_commands(ws.names);
  register_keywords(ws.names);
  install_library_loader(ws);
}

}  // namespace qv
