/*
 * set_value keeps a single getvar entry per key by removing the old entries before appending the
 * new one, and counts writes to the switches. system_key caches var nodes for names asked for
 * often. The message, constant and window-colour maps use emplace, which never replaces, so the
 * first entry for a key wins. clear_for_run empties only the records that belong to a run.
 */
#include "model/store.h"

#include <algorithm>
#include <utility>

#include "runtime/message_numbers.h"

namespace qv {

SetOutcome Store::set_value(const Expr& key, const Expr& value) {
  // An int key is refused only when the settings hold that message's text.
  if (key.is(ExprKind::int_) && messages_.count(message::kNumberAssignment) != 0)
    return SetOutcome::refused_number;
  // Storing a key as its own value writes nothing.
  if (expr_same(key, value)) return SetOutcome::unchanged;
  std::uint64_t before = getvar.changes();
  getvar.remove(key);
  getvar.push_back(key, value);
  if (key.is(ExprKind::var) &&
      (key.name() == "numeric" || key.name() == "expand" || key.name() == "expandexp")) {
    // The difference covers both the removal and the append; replacing one old entry adds 2.
    switch_changes_ += getvar.changes() - before;
  }
  return SetOutcome::stored;
}

void Store::restore_switch(const std::string& name, const Expr& value) {
  std::uint64_t before = getvar.changes();
  Expr key = make_var(name);
  getvar.remove(key);
  getvar.push_back(key, value);
  switch_changes_ += getvar.changes() - before;
}

Expr Store::list_value(const std::string& name) const {
  // The first entry for var(name) is the only one set_value leaves, but the list command and
  // the settings file may add more; the first whose value is a list counts.
  Expr key = make_var(name);
  // This scans in sequence order instead of using find, because it needs the first entry whose
  // value is a list, not simply the first entry for the key.
  for (const KeyedEntries::Entry* e : getvar.entries()) {
    if (e->value.is(ExprKind::blan) && expr_same(e->key, key)) return e->value;
  }
  return Expr();
}

// The rules ask for a few switches at almost every node; their keys are made once.
const Expr& Store::system_key(const std::string& name) const {
  for (const Expr& key : system_keys_) {
    if (key.name() == name) return key;
  }
  // New names go in front. Once 8 are cached, the one at the back is dropped.
  if (system_keys_.size() == kCachedSystemKeys) system_keys_.pop_back();
  system_keys_.insert(system_keys_.begin(), make_var(name));
  return system_keys_.front();
}

Expr Store::system_value(const std::string& name) const { return getvar.find(system_key(name)); }

void Store::set_system_value(const std::string& name, const Expr& value) {
  set_value(make_var(name), value);
}

bool Store::switch_is(const std::string& name, const char* state) const {
  Expr v = system_value(name);
  // An empty value makes every state false, so an unset switch is neither on nor off.
  return v && v.is_var(state);
}

void Store::add_message(int number, std::string text) {
  messages_.emplace(number, std::move(text));
}

std::optional<std::string> Store::message_text(int number) const {
  auto it = messages_.find(number);
  if (it == messages_.end()) return std::nullopt;
  return it->second;
}

void Store::add_constant(std::string name, double value) {
  constants_.emplace(std::move(name), value);
}

std::optional<double> Store::constant_value(const std::string& name) const {
  auto it = constants_.find(name);
  if (it == constants_.end()) return std::nullopt;
  return it->second;
}

void Store::add_window_color(int window, int text, int frame) {
  window_colors_.emplace(window, WindowColor{text, frame});
}

std::optional<WindowColor> Store::window_color(int window) const {
  auto it = window_colors_.find(window);
  if (it == window_colors_.end()) return std::nullopt;
  return it->second;
}

bool Store::is_separator(const std::string& token) const {
  return std::find(comma2.begin(), comma2.end(), token) != comma2.end();
}

void Store::clear_for_run() {
  // Preferences, messages, constants and shell records survive a run.
  fname_.clear();
  getvar.clear();
  getdata.clear();
}

}  // namespace qv
