// An ordered sequence of (key, value) entries searched first to last, with hash indexes so
// that finding the first entry for a key, or the entries whose key is a call of a given
// function, does not scan the sequence.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/expr.h"

namespace qv {

class KeyedEntries {
 public:
  struct Entry {
    Expr key;
    Expr value;
  };

  void push_back(Expr key, Expr value);
  void push_front(Expr key, Expr value);

  // The value of the first entry whose key is structurally equal to `key`; empty if none.
  Expr find(const Expr& key) const;
  // Removes every entry whose key is structurally equal to `key`.
  void remove(const Expr& key);
  // Removes every entry whose key is an f node called `name`, whatever its argument.
  void remove_function(const std::string& name);
  // The entries whose key is an f node called `name`, in sequence order.
  std::vector<const Entry*> function_entries(const std::string& name) const;
  // All entries in sequence order.
  std::vector<const Entry*> entries() const;

  void clear();
  std::size_t size() const { return by_order_.size(); }
  bool empty() const { return by_order_.empty(); }

  // How many entries have a key of this kind: the simplifier skips looking up user values for
  // sums or products it builds when there are none.
  std::size_t keys_of_kind(ExprKind kind) const { return kind_counts_[static_cast<int>(kind)]; }
  // Whether some entry's key is an f node called `name`.
  bool has_function(const std::string& name) const { return by_function_.count(name) != 0; }
  // Counts the entries added or removed, of all keys or of keys of one kind: results computed
  // from the entries stay valid while the counts that matter to them are unchanged.
  std::uint64_t changes() const { return changes_; }
  std::uint64_t changes_of_kind(ExprKind kind) const {
    return kind_changes_[static_cast<int>(kind)];
  }

 private:
  void insert(std::int64_t order, Expr key, Expr value);
  void erase(std::int64_t order);

  std::map<std::int64_t, Entry> by_order_;
  std::unordered_multimap<std::size_t, std::int64_t> by_hash_;
  std::unordered_multimap<std::string, std::int64_t> by_function_;
  std::int64_t next_back_ = 0;
  std::int64_t next_front_ = -1;
  std::array<std::size_t, kExprKindCount> kind_counts_{};
  std::array<std::uint64_t, kExprKindCount> kind_changes_{};
  std::uint64_t changes_ = 0;
};

}  // namespace qv
