#include "model/workspace.h"

#include "runtime/message_numbers.h"

namespace qv {

bool Workspace::write_message(int number) {
  auto text = store.message_text(number);
  if (!text) return false;
  write(*text);
  return true;
}

void Workspace::set_value(const Expr& key, const Expr& value) {
  if (store.set_value(key, value) == SetOutcome::refused_number)
    write_message(message::kNumberAssignment);
}

void Workspace::autoload_library(const std::string& name) {
  if (store.looked_for(name)) return;
  // Marked first, so a missing library is looked for only once per run.
  store.mark_looked_for(name);
  if (load_library) load_library(*this, name);
}

}  // namespace qv
