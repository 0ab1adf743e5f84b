// Undoing a temporary change of the workspace when the scope that made it ends, whether it
// returns or a run-time fault unwinds it.
#pragma once

#include <utility>

namespace qv {

template <class Undo>
class OnScopeExit {
 public:
  explicit OnScopeExit(Undo undo) : undo_(std::move(undo)) {}
  ~OnScopeExit() { undo_(); }
  OnScopeExit(const OnScopeExit&) = delete;
  OnScopeExit& operator=(const OnScopeExit&) = delete;

 private:
  Undo undo_;
};

}  // namespace qv
