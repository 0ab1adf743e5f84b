// A table from the addresses of one or two nodes to a value, looked up on every node of every
// pass: open addressing in one array, so that a lookup touches a cache line or two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/expr.h"

namespace qv {

template <typename Value>
class NodeTable {
 public:
  Value* find(const Node* a, const Node* b = nullptr) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = start(a, b);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.a == nullptr) return nullptr;
      if (slot.a == a && slot.b == b) return &values_[slot.index];
    }
  }

  // The value for (a, b), made default when there is none; `added` tells which.
  Value& insert(const Node* a, const Node* b, bool& added) {
    if (Value* found = find(a, b)) {
      added = false;
      return *found;
    }
    if (2 * (values_.size() + 1) > slots_.size()) grow();
    std::size_t i = start(a, b);
    while (slots_[i].a != nullptr) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{a, b, values_.size()};
    values_.emplace_back();
    added = true;
    return values_.back();
  }

  void clear() {
    slots_.clear();
    values_.clear();
  }
  std::size_t size() const { return values_.size(); }

 private:
  struct Slot {
    const Node* a = nullptr;
    const Node* b = nullptr;
    std::size_t index = 0;
  };

  // Multiplicative hashing: the top bits of the mixed addresses pick the slot.
  std::size_t start(const Node* a, const Node* b) const {
    auto h =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)) * 0x9e3779b97f4a7c15ULL ^
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0xc2b2ae3d27d4eb4fULL;
    return static_cast<std::size_t>(h >> shift_);
  }

  void grow() {
    std::size_t size = slots_.empty() ? 1024 : 2 * slots_.size();
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot& slot : old) {
      if (slot.a == nullptr) continue;
      std::size_t i = start(slot.a, slot.b);
      while (slots_[i].a != nullptr) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<Value> values_;
  int shift_ = 64;
};

}  // namespace qv
