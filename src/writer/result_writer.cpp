/*
 * Writes a result in the notation output selects: nothing for off, structure notation for prolog,
 * else write_expr; each written result ends its line.
 */
#include "writer/result_writer.h"

#include "writer/notation_mode.h"
#include "writer/notation_writer.h"
#include "writer/structure_notation.h"

namespace qv {

bool write_result(Workspace& ws, const Expr& e) {
  switch (notation_mode(ws)) {
    case NotationMode::off: return true;
    case NotationMode::prolog:
      ws.write(structure_notation(e));
      ws.write("\n");
      return true;
    default:
      if (!write_expr(ws, e)) return false;
      ws.write("\n");
      return true;
  }
}

}  // namespace qv
