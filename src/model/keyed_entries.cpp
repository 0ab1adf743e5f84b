/*
 * Keeps entries in a map keyed by an order number: push_back hands out 0, 1, 2, … and push_front
 * hands out -1, -2, …, so walking by_order_ gives sequence order. insert and erase are the only
 * places that change the map, the two hash indexes and the counters, which keeps them in step.
 * Lookups go through by_hash_ and then compare keys structurally with expr_same.
 */
#include "model/keyed_entries.h"

#include <algorithm>
#include <utility>

namespace qv {

void KeyedEntries::push_back(Expr key, Expr value) {
  // For example, push_back, push_back, push_front gives orders 0, 1 and -1, walked as -1, 0, 1.
  insert(next_back_++, std::move(key), std::move(value));
}

void KeyedEntries::push_front(Expr key, Expr value) {
  insert(next_front_--, std::move(key), std::move(value));
}

// by_hash_ can hold several orders under one hash, from equal keys or from collisions.
void KeyedEntries::insert(std::int64_t order, Expr key, Expr value) {
  ++changes_;
  ++kind_changes_[static_cast<int>(key.kind())];
  ++kind_counts_[static_cast<int>(key.kind())];
  by_hash_.emplace(key.hash(), order);
  if (key.is(ExprKind::f)) by_function_.emplace(key.name(), order);
  by_order_.emplace(order, Entry{std::move(key), std::move(value)});
}

// An unknown order is ignored. Only the index pair carrying this order is erased, because other
// entries may share the hash or the name.
void KeyedEntries::erase(std::int64_t order) {
  auto it = by_order_.find(order);
  if (it == by_order_.end()) return;
  // `key` refers into the map node, so by_order_.erase has to come last.
  const Expr& key = it->second.key;
  ++changes_;
  ++kind_changes_[static_cast<int>(key.kind())];
  --kind_counts_[static_cast<int>(key.kind())];
  auto [h_first, h_last] = by_hash_.equal_range(key.hash());
  for (auto h = h_first; h != h_last; ++h) {
    if (h->second == order) {
      by_hash_.erase(h);
      break;
    }
  }
  if (key.is(ExprKind::f)) {
    auto [f_first, f_last] = by_function_.equal_range(key.name());
    for (auto f = f_first; f != f_last; ++f) {
      if (f->second == order) {
        by_function_.erase(f);
        break;
      }
    }
  }
  by_order_.erase(it);
}

// Bucket order is unspecified, so the lowest order among structurally equal keys is kept, which is
// the first entry in sequence. Entries that cannot beat the best so far are skipped before the
// comparison.
Expr KeyedEntries::find(const Expr& key) const {
  const Entry* best = nullptr;
  std::int64_t best_order = 0;
  auto [first, last] = by_hash_.equal_range(key.hash());
  for (auto it = first; it != last; ++it) {
    if (best && it->second >= best_order) continue;
    const Entry& e = by_order_.at(it->second);
    if (expr_same(e.key, key)) {
      best = &e;
      best_order = it->second;
    }
  }
  return best ? best->value : Expr();
}

void KeyedEntries::remove(const Expr& key) {
  // Orders are collected first because erase changes by_hash_, which would invalidate the range
  // being walked.
  std::vector<std::int64_t> doomed;
  auto [first, last] = by_hash_.equal_range(key.hash());
  for (auto it = first; it != last; ++it) {
    if (expr_same(by_order_.at(it->second).key, key)) doomed.push_back(it->second);
  }
  for (std::int64_t order : doomed) erase(order);
}

void KeyedEntries::remove_function(const std::string& name) {
  std::vector<std::int64_t> doomed;
  auto [first, last] = by_function_.equal_range(name);
  for (auto it = first; it != last; ++it) doomed.push_back(it->second);
  for (std::int64_t order : doomed) erase(order);
}

std::vector<const KeyedEntries::Entry*> KeyedEntries::function_entries(
    const std::string& name) const {
  std::vector<std::int64_t> orders;
  auto [first, last] = by_function_.equal_range(name);
  for (auto it = first; it != last; ++it) orders.push_back(it->second);
  // The multimap has no order; sorting the order numbers restores sequence order.
  std::sort(orders.begin(), orders.end());
  std::vector<const Entry*> result;
  result.reserve(orders.size());
  for (std::int64_t order : orders) result.push_back(&by_order_.at(order));
  return result;
}

std::vector<const KeyedEntries::Entry*> KeyedEntries::entries() const {
  std::vector<const Entry*> result;
  result.reserve(by_order_.size());
  for (const auto& [order, entry] : by_order_) result.push_back(&entry);
  return result;
}

void KeyedEntries::clear() {
  // Each removed entry counts as a change, so results cached against the counters become stale.
  // next_back_ and next_front_ keep running.
  changes_ += by_order_.size();
  for (const auto& [order, entry] : by_order_) ++kind_changes_[static_cast<int>(entry.key.kind())];
  kind_counts_.fill(0);
  by_order_.clear();
  by_hash_.clear();
  by_function_.clear();
}

}  // namespace qv
