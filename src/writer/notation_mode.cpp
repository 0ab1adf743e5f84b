/*
 * Picks the notation from the symbol stored in output; any other value, or none, means plain.
 */
#include "writer/notation_mode.h"

namespace qv {

NotationMode notation_mode(const Workspace& ws) {
  Expr output = ws.store.system_value("output");
  if (output.is_var("math")) return NotationMode::math;
  if (output.is_var("fortran")) return NotationMode::fortran;
  if (output.is_var("prolog")) return NotationMode::prolog;
  if (output.is_var("off")) return NotationMode::off;
  return NotationMode::plain;
}

}  // namespace qv
