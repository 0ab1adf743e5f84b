#include "eval/library_loader.h"

#include <memory>
#include <optional>

#include "eval/control_scope.h"
#include "io/channels.h"
#include "parser/read_statement.h"
#include "runtime/message_numbers.h"
#include "simplify/reduce.h"

namespace qv {

void store_library_statement(Workspace& ws, const Expr& statement) {
  if (!statement.is(ExprKind::assign)) return;
  const Expr& target = statement.left();
  // Nothing in a library is evaluated: eval(E) on a right side is stored as the call itself.
  if (target.is(ExprKind::f)) {
    ws.store.set_value(make_f(target.name(), reduce(ws, target.arg())), statement.right());
  } else {
    ws.store.set_value(target, statement.right());
  }
}

bool load_library_file(Workspace& ws, const std::string& name) {
  std::optional<std::string> directory = ws.store.message_text(message::kLibraryDirectory);
  if (!directory) return false;
  std::string reason;
  // A source of its own: a library loads while the statement file is still being read.
  std::unique_ptr<FileLineSource> source =
      FileLineSource::open(*directory + name, reason, ws.store.preferences.encoding);
  if (!source) return false;
  // The parser's notices are about the user's statements, not the library's lines.
  bool notices = ws.notices_enabled;
  OnScopeExit restore_notices([&ws, notices] { ws.notices_enabled = notices; });
  ws.notices_enabled = false;
  while (!source->at_end()) {
    if (std::optional<Expr> statement = read_statement(ws, *source)) {
      store_library_statement(ws, *statement);
    }
  }
  return true;
}

void install_library_loader(Workspace& ws) {
  ws.load_library = [](Workspace& w, const std::string& name) {
    // A missing or unreadable library file is passed over without a message.
    load_library_file(w, name + ".LI");
  };
}

}  // namespace qv
