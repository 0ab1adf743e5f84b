/*
 * Keeps one hash table per NameKind, indexed by the enum value, so one name can have separate
 * handlers under different kinds.
 */
#include "model/name_registry.h"

namespace qv {

void NameRegistry::add(std::string_view name, NameKind kind, NameHandler handler) {
  tables_[static_cast<std::size_t>(kind)].insert_or_assign(std::string(name), std::move(handler));
}

const NameHandler* NameRegistry::find(std::string_view name, NameKind kind) const {
  const Table& table = tables_[static_cast<std::size_t>(kind)];
  auto found = table.find(name);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace qv
