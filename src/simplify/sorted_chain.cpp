// Why the shortcuts give the rule list's trees. Take a chain t1 ... tn of orderly elements,
// sorted and with distinct keys, and a new orderly element b, with no user value stored for any
// sum (product). The rules try b against tn, t(n-1), ... down to t1, stopping at the first
// element it combines with; an element with another key never combines (the keys are made so).
// Let q be the number of elements b does not follow; they are t1 ... tq, the order being total
// on orderly elements. Then:
// - No element combines: the rules end with t1 ... tq b t(q+1) ... tn. Above tq, every level
//   puts its element back behind the rest; at tq they either append b or, when the chain
//   follows b only by b's last factor, sort b, t1, ..., tq again one by one, which by the same
//   argument on fewer elements gives t1 ... tq b again.
// - b combines with tc into w, c >= q: the rules give what adding w to t1 ... t(c-1) gives,
//   followed by t(c+1) ... tn, each put back behind the rest (or added to it by the rules when
//   the rest is no longer a chain).
// - b combines with tc, c < q, or b is alike but does not combine: the rules go their own way
//   (at tq they drop the combination), and the chain is walked as they walk it.
// When only the first s elements are sorted and distinct, and b has no alike element, the
// rules put b behind the last element it does not follow, q, every later element being put
// back behind it; when q <= s the argument above holds for t1 ... tq, and when q > s the
// elements before b stay as they are unless their sum follows b by b's last factor, in which
// case the chain is walked.
// A sum held as one element, two or more positive terms no two alike (as multiplying out a
// product of sums leaves them), takes part in none of this but the order: added to it, a
// positive element gives a sum again, so the rules never take that trial, and the walk never
// makes it. Such a sum ends the sorted elements, since sorting it in again with the elements
// before it (which the argument for sorted elements needs) would take it apart.
#include "simplify/sorted_chain.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "runtime/faults.h"
#include "simplify/term_order.h"

namespace qv {

void SortedChain::start(const Expr& first) { set_value(first); }

void SortedChain::set_value(const Expr& value) {
  single_ = value;
  elements_.clear();
  keys_.clear();
  prefixes_.clear();
  valid_prefixes_ = 0;
  sorted_ = 0;
  ordered_ = 0;
  alike_ = 0;
  tried_ = false;
  holds_sums_ = false;
}

// Takes a value that is a chain apart, once, when an operation needs its elements (the value
// of the last operation is never taken apart).
bool SortedChain::take_apart() {
  if (holds_chain()) return true;
  if (tried_ || !single_.is(rules_.kind)) return false;
  tried_ = true;
  // The nodes of the left spine, from the whole chain down to the one holding t1 t2.
  std::vector<Expr> spine;
  Expr node = single_;
  while (node.is(rules_.kind)) {
    spine.push_back(node);
    node = node.left();
  }
  std::vector<Expr> elements;
  elements.reserve(spine.size() + 1);
  elements.push_back(node);
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) elements.push_back(it->right());
  std::size_t sorted = elements.size();
  std::size_t ordered = elements.size();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Expr& e = elements[i];
    bool lasting = e.is(rules_.kind) && rules_.lasting(e);
    if (lasting) {
      holds_sums_ = true;
    } else if (e.is(rules_.kind) || !rules_.orderly(e)) {
      keys_.clear();
      alike_ = 0;
      holds_sums_ = false;
      return false;
    }
    std::size_t key = rules_.like_key(e);
    bool new_key = keys_.count(key) == 0;
    if (!new_key) ++alike_;
    // a lasting sum ends the sorted elements: the argument for them does not hold for it
    bool follows =
        i == 0 || (!lasting && ordered == elements.size() && term_after(e, elements[i - 1]));
    if (ordered == elements.size() && !follows) ordered = i;
    if (sorted == elements.size() && !(follows && new_key)) sorted = i;
    keys_.emplace(key, e);
  }
  elements_ = std::move(elements);
  sorted_ = sorted;
  ordered_ = ordered;
  prefixes_.reserve(elements_.size());
  prefixes_.push_back(elements_.front());
  for (auto it = spine.rbegin(); it != spine.rend(); ++it) prefixes_.push_back(*it);
  valid_prefixes_ = prefixes_.size();
  single_ = Expr();
  return true;
}

void SortedChain::add(const Expr& operand) {
  DepthGuard guard;
  if (!operand.is(rules_.kind)) {
    add_element(operand);
    return;
  }
  // a + (b1 + b2) -> (a + b1) + b2, once for every node of the operand's left spine. The rules
  // before that one cannot apply to an orderly value, nor to a chain other than the operand's
  // prefix of its own length.
  bool value_fits = take_apart() ? !same_as_value(operand) : rules_.orderly(single_);
  if (!rules_.sequence_applies(ws_) || !value_fits) {
    by_rules(operand);
    return;
  }
  std::vector<Expr> parts;
  Expr node = operand;
  while (node.is(rules_.kind)) {
    parts.push_back(node.right());
    node = node.left();
  }
  parts.push_back(node);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) add(*it);
}

Expr SortedChain::result() { return holds_chain() ? prefix(elements_.size()) : single_; }

// The tree of the first `length` elements.
Expr SortedChain::prefix(std::size_t length) {
  prefixes_.resize(valid_prefixes_);
  if (prefixes_.empty()) prefixes_.push_back(elements_.front());
  while (prefixes_.size() < length) {
    prefixes_.push_back(rules_.join(prefixes_.back(), elements_[prefixes_.size()]));
  }
  valid_prefixes_ = prefixes_.size();
  return prefixes_[length - 1];
}

// Whether the operand, or the prefix of its left spine as long as the chain, is the chain.
bool SortedChain::same_as_value(const Expr& operand) {
  std::size_t length = 1;
  for (Expr node = operand; node.is(rules_.kind); node = node.left()) ++length;
  if (length < elements_.size()) return false;
  Expr prefix = operand;
  for (std::size_t i = elements_.size(); i < length; ++i) prefix = prefix.left();
  for (std::size_t i = elements_.size(); i-- > 1;) {
    if (!expr_same(prefix.right(), elements_[i])) return false;
    prefix = prefix.left();
  }
  return expr_same(prefix, elements_.front());
}

void SortedChain::by_rules(const Expr& operand) {
  set_value(rules_.by_rules(ws_, result(), operand));
}

void SortedChain::add_element(const Expr& b) {
  if (!take_apart()) {
    set_value(rules_.by_rules(ws_, single_, b));
    return;
  }
  if (!rules_.sequence_applies(ws_) || !rules_.orderly(b) || (holds_sums_ && !rules_.positive(b))) {
    by_rules(b);
  } else if (!place_element(b)) {
    set_value(walk(elements_.size(), b));
  }
}

// Where the rules put b: behind the last element that b follows, every element after that
// one following b. In the sorted elements, with the order total on them and b, that place is
// found by bisection.
std::size_t SortedChain::place_of(const Expr& b) const { return place_of(b, elements_.size()); }

// The same among the first `length` elements.
std::size_t SortedChain::place_of(const Expr& b, std::size_t length) const {
  std::size_t place = length;
  while (place > ordered_ && term_after(elements_[place - 1], b)) --place;
  if (place > ordered_) return place;
  auto sorted_end = elements_.begin() + static_cast<std::ptrdiff_t>(place);
  auto first_after = std::partition_point(elements_.begin(), sorted_end,
                                          [&](const Expr& t) { return !term_after(t, b); });
  return static_cast<std::size_t>(first_after - elements_.begin());
}

// False, having changed nothing, when the rules must decide.
bool SortedChain::place_element(const Expr& b) {
  std::size_t key = rules_.like_key(b);
  auto like = keys_.find(key);
  // an element alike with b among those out of order
  if (like != keys_.end() && sorted_ < elements_.size()) return combine_out_of_order(key, b);
  std::size_t q = place_of(b);
  if (like == keys_.end()) {
    // Behind an element out of order the rules sort b and the elements before it again when
    // their sum follows b by b's last factor alone, and add b to the sum of the elements
    // before it when that sum is one term, which alike elements may make it unless b made
    // afresh with any of them is sure to be a sum (see walk).
    if (q > sorted_ && alike_ != 0 && afresh_sums_from(elements_.size(), b) != 0) return false;
    if (q > sorted_ && term_after(prefix(q), b)) {
      return sort_in_again_in_place(q - 1, b, key, std::nullopt);
    }
    insert_at(q, b, key);
    return true;
  }
  const Expr alike = like->second;
  std::size_t at = place_of(alike) - 1;
  if (elements_[at].get() != alike.get()) return false;
  Expr combined = rules_.by_rules(ws_, alike, b);
  if (combined.is(rules_.kind) || at + 1 < q) return false;
  return combine_at(at, combined);
}

// b alike with an element of a sum whose elements are not all sorted: when every element after
// the last alike one follows b, and the combination w has no alike element before that one and
// is positive where the chain holds lasting sums, the rules take that element out
// and add w to the elements before it. With no alike element there, w goes behind the last one
// it does not follow, unless their sum follows w by w's last factor and they are not all sorted
// (sorting w in again with sorted elements gives the same); at the first element, the next one
// is put back behind w if it follows w. On the way down to the last one the rules make w afresh
// with the elements before wherever one does not follow it, and go on from what that gives:
// with no two elements alike it is a sum from the second element on; with alike ones it must be
// sure to be a sum from the first (see afresh_sums_from). Above the element, each one is put
// back behind the rest because it follows b (see walk). False, having changed nothing, when the
// chain must be walked.
bool SortedChain::combine_out_of_order(std::size_t key, const Expr& b) {
  if (rules_.kind != ExprKind::plus) return false;
  auto likes = keys_.equal_range(key);
  auto is_like = [&](const Expr& t) {
    for (auto it = likes.first; it != likes.second; ++it) {
      if (it->second.get() == t.get()) return true;
    }
    return false;
  };
  std::size_t at = elements_.size();
  while (at > 0 && !is_like(elements_[at - 1])) --at;
  if (at == 0) return false;
  --at;
  // every element after it follows b: among those in order, the first one tells
  for (std::size_t j = at + 1; j < elements_.size(); ++j) {
    if (j > at + 1 && j < ordered_) continue;
    if (!term_after(elements_[j], b)) return false;
  }
  const Expr alike = elements_[at];
  Expr combined = rules_.by_rules(ws_, alike, b);
  if (combined.is(rules_.kind) || combined.is_int(rules_.neutral) || !rules_.orderly(combined) ||
      (holds_sums_ && !rules_.positive(combined))) {
    return false;
  }
  std::size_t combined_key = rules_.like_key(combined);
  // the elements the rules try w against: those before it, or the next one
  if (holds_alike(combined_key, at == 0 ? 2 : at, alike)) return false;
  if (alike_ != 0 && at > 0 && afresh_sums_from(at, combined) != 0) return false;
  std::size_t place = at;
  if (at == 0) {
    const Expr& next = elements_[1];
    if (next.is(rules_.kind) || !term_after(next, combined)) return false;
  } else {
    place = place_of(combined, at);
    if (place > sorted_ && place >= 2 && term_after(prefix(place), combined)) {
      return sort_in_again_in_place(place - 1, combined, combined_key, at);
    }
  }
  move_combined(at, place, combined, combined_key);
  return true;
}

// The element at `at` taken out and `combined` put in at `place` (at most `at`), every element
// between them following it.
void SortedChain::move_combined(std::size_t at, std::size_t place, const Expr& combined,
                                std::size_t key) {
  erase_at(at);
  // among the elements in order w is followed by the next one, or ends them
  if (place < ordered_ && !term_after(elements_[place], combined)) {
    ordered_ = place;
    sorted_ = std::min(sorted_, place);
  }
  insert_at(place, combined, key);
  // an element alike with w behind it ends the sorted elements there at the latest
  if (keys_.count(key) > 1) {
    ++alike_;
    sorted_ = std::min(sorted_, place + 1);
  }
  assert(bookkeeping_holds());
}

// Whether one of the first `length` elements has the key, `except` left aside once (an equal
// element elsewhere may be the very same node).
bool SortedChain::holds_alike(std::size_t key, std::size_t length, const Expr& except) const {
  auto [first, last] = keys_.equal_range(key);
  bool left_aside = false;
  for (auto it = first; it != last; ++it) {
    if (!left_aside && it->second.get() == except.get()) {
      left_aside = true;
      continue;
    }
    for (std::size_t i = 0; i < length; ++i) {
      if (elements_[i].get() == it->second.get()) return true;
    }
  }
  return false;
}

// The rules read one after the other for b added to the first `length` elements, as they go
// from the last element down (see the sum rules), but without the trials of b with elements of
// another key, which never combine.
Expr SortedChain::walk(std::size_t length, const Expr& b) {
  DepthGuard guard;
  if (!rules_.orderly(b)) return rules_.by_rules(ws_, prefix(length), b);
  // The last element b combines with: the rules add the combination to the elements before it.
  auto [first_like, last_like] = keys_.equal_range(rules_.like_key(b));
  std::size_t level = 0;
  Expr value;
  for (std::size_t i = length; i-- > 0 && !value && first_like != last_like;) {
    for (auto it = first_like; it != last_like; ++it) {
      if (it->second.get() != elements_[i].get()) continue;
      Expr sum = rules_.by_rules(ws_, elements_[i], b);
      if (!sum.is(rules_.kind)) {
        level = i + 1;
        value = i == 0 ? sum : walk(i, sum);
      }
      break;
    }
  }
  if (!value) {
    level = 1;
    value = rules_.by_rules(ws_, elements_.front(), b);
  }
  // Each later element: added to what the elements before it became when that is no longer a
  // chain, put back behind it when it follows b, else b is put behind the elements up to it,
  // or sorted in again with them (afresh). Where an element does not follow b the value is
  // made afresh, whatever it was; once what is made afresh is sure to be a chain, the later
  // elements that follow b are put behind it, so only the last place where an element does
  // not follow b needs making.
  std::size_t sums_from = afresh_sums_from(length, b);
  std::size_t last_afresh = length;
  for (std::size_t i = level; i < length; ++i) {
    const Expr& t = elements_[i];
    if (last_afresh < length) {
      if (!term_after(t, b)) last_afresh = i;
    } else if (!value.is(rules_.kind)) {
      value = rules_.by_rules(ws_, t, value);
    } else if (term_after(t, b)) {
      value = rules_.join(value, t);
    } else if (i >= sums_from) {
      last_afresh = i;
    } else {
      value = afresh(i, b);
    }
  }
  if (last_afresh < length) {
    value = afresh(last_afresh, b);
    for (std::size_t i = last_afresh + 1; i < length; ++i) value = rules_.join(value, elements_[i]);
  }
  return value;
}

// From which element on b made afresh with the elements up to it is sure to be a sum of two
// terms or more (`length` when it is never sure). The elements are terms, none a sum. With no
// two of them alike, b combines with one at most, leaving two others from the third element
// on. With b and every element positive, nothing cancels, and two terms of different
// unchanging keys stay apart: from the first element whose key is not b's.
std::size_t SortedChain::afresh_sums_from(std::size_t length, const Expr& b) const {
  if (rules_.kind != ExprKind::plus || holds_sums_) return length;
  std::size_t from = alike_ == 0 ? std::min<std::size_t>(2, length) : length;
  if (rules_.unchanging_key == nullptr) return from;
  std::size_t key_of_b = rules_.unchanging_key(b);
  if (key_of_b == 0) return from;
  for (std::size_t i = 0; i < length; ++i) {
    if (!rules_.positive(elements_[i])) return from;
  }
  std::size_t first_other = 0;
  while (first_other < length && rules_.unchanging_key(elements_[first_other]) == key_of_b) {
    ++first_other;
  }
  return std::min(from, first_other);
}

// b added to the elements up to t(i) when t(i) does not follow b: put behind them, or sorted
// in again with them when their sum follows b by b's last factor alone. Sorting in again starts
// from b alone and adds the elements one by one; while they are sorted elements none of which
// is alike with b, that puts b between them, so from the third such element on the chain
// starts as those elements placed as they were, and b.
Expr SortedChain::afresh(std::size_t i, const Expr& b) {
  if (!term_after(prefix(i + 1), b)) return rules_.join(prefix(i + 1), b);
  SortedChain again(ws_, rules_);
  sort_in_again(i, b, again);
  return again.result();
}

void SortedChain::sort_in_again(std::size_t i, const Expr& b, SortedChain& again) {
  std::size_t key_of_b = rules_.like_key(b);
  std::size_t kept = 0;
  std::size_t sorted_up_to_i = std::min(i + 1, sorted_);
  while (kept < sorted_up_to_i) {
    std::size_t key = rules_.like_key(elements_[kept]);
    if (key == key_of_b) break;
    again.keys_.emplace(key, elements_[kept]);
    ++kept;
  }
  if (kept >= 2) {
    again.elements_.assign(elements_.begin(),
                           elements_.begin() + static_cast<std::ptrdiff_t>(kept));
    again.sorted_ = kept;
    again.ordered_ = kept;
    again.add(b);
  } else {
    again.start(b);
    kept = 0;
  }
  for (std::size_t k = kept; k <= i; ++k) again.add(elements_[k]);
}

// b, with the key `key`, sorted in again with the elements up to t(i) (see afresh), the later
// elements following, and the element at `removed` (after t(i), when there is one) taken out:
// the chain takes the elements the sorting gives. False, having changed nothing, when that is
// no chain.
bool SortedChain::sort_in_again_in_place(std::size_t i, const Expr& b, std::size_t key,
                                         std::optional<std::size_t> removed) {
  SortedChain again(ws_, rules_);
  sort_in_again(i, b, again);
  if (!again.holds_chain()) return false;
  if (removed) erase_at(*removed);
  // the elements behind t(i) in order, and sorted, stay so
  std::size_t ordered_before = ordered_;
  std::size_t sorted_before = sorted_;
  std::size_t unchanged = 0;
  std::size_t common = std::min(i + 1, again.elements_.size());
  while (unchanged < common && again.elements_[unchanged].get() == elements_[unchanged].get()) {
    ++unchanged;
  }
  valid_prefixes_ = std::min(valid_prefixes_, unchanged);
  bool only_b_came = take_keys(i, b, again);
  elements_.erase(elements_.begin(), elements_.begin() + static_cast<std::ptrdiff_t>(i + 1));
  // a lasting sum among them was one of the elements before: none is made by sorting
  elements_.insert(elements_.begin(), again.elements_.begin(), again.elements_.end());
  sorted_ = again.sorted_;
  ordered_ = again.ordered_;
  // Nothing combined and all in order, the elements sorted again go on into those that were
  // behind them, in order and, unless an element alike with b stands there, sorted.
  bool joined = only_b_came && again.ordered_ == i + 2 && i + 2 < elements_.size() &&
                term_after(elements_[i + 2], elements_[i + 1]);
  if (joined && ordered_before > i + 1) ordered_ = ordered_before + 1;
  if (joined && again.sorted_ == i + 2 && sorted_before > i + 1 && keys_.count(key) == 1) {
    sorted_ = sorted_before + 1;
  }
  // extending the sorted elements stops at an element alike with one before it
  if (sorted_ >= again.elements_.size()) extend_sorted();
  assert(bookkeeping_holds());
  return true;
}

// The index of keys given the elements of `again` in place of those up to t(i), and the count
// of alike elements changed by as much as the keys of the elements that went or came changed
// it. Most elements are in both, the very same nodes; true when b is the only one that came
// and none went (nothing combined in the sorting).
bool SortedChain::take_keys(std::size_t i, const Expr& b, const SortedChain& again) {
  auto by_node = [](const Expr& x, const Expr& y) { return x.get() < y.get(); };
  std::vector<Expr> before(elements_.begin(),
                           elements_.begin() + static_cast<std::ptrdiff_t>(i + 1));
  std::vector<Expr> after = again.elements_;
  std::sort(before.begin(), before.end(), by_node);
  std::sort(after.begin(), after.end(), by_node);
  std::vector<Expr> gone;
  std::vector<Expr> came;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::back_inserter(gone), by_node);
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(came), by_node);
  std::vector<std::size_t> touched;
  for (const Expr& t : gone) touched.push_back(rules_.like_key(t));
  for (const Expr& t : came) touched.push_back(rules_.like_key(t));
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  auto alike_among_touched = [&] {
    std::size_t alike = 0;
    for (std::size_t key : touched) alike += std::max<std::size_t>(keys_.count(key), 1) - 1;
    return alike;
  };
  std::size_t alike_before = alike_among_touched();
  for (const Expr& t : gone) drop_entry(rules_.like_key(t), t);
  for (const Expr& t : came) keys_.emplace(rules_.like_key(t), t);
  alike_ = alike_ - alike_before + alike_among_touched();
  return gone.empty() && came.size() == 1 && came.front().get() == b.get();
}

// Takes the entry of the element t (one of its entries, when the same node stands twice).
void SortedChain::drop_entry(std::size_t key, const Expr& t) {
  auto [first, last] = keys_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second.get() == t.get()) {
      keys_.erase(it);
      return;
    }
  }
}

// What taking the chain apart afresh would find: every element under its key, as many alike
// with one before them, the sorted elements no more than those in order with keys of their own,
// and a sum among the elements known. Checked where the chain is changed in place, in the
// builds that keep assertions.
bool SortedChain::bookkeeping_holds() const {
  std::unordered_map<std::size_t, std::size_t> seen;
  std::size_t alike = 0;
  std::size_t in_order = elements_.size();
  std::size_t following = elements_.size();
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const Expr& e = elements_[i];
    if (e.is(rules_.kind) && !holds_sums_) return false;
    std::size_t& count = seen[rules_.like_key(e)];
    if (count++ != 0) ++alike;
    bool follows = i == 0 || (!e.is(rules_.kind) && term_after(e, elements_[i - 1]));
    if (following == elements_.size() && !follows) following = i;
    if (in_order == elements_.size() && !(follows && count == 1)) in_order = i;
  }
  if (alike != alike_ || sorted_ > in_order || ordered_ > following || sorted_ > ordered_ ||
      keys_.size() != elements_.size()) {
    return false;
  }
  return std::all_of(seen.begin(), seen.end(),
                     [&](const auto& entry) { return keys_.count(entry.first) == entry.second; });
}

// The element at `at` and the new one became `combined`: the rules add it to the elements
// before, then put each later element back behind the rest.
bool SortedChain::combine_at(std::size_t at, const Expr& combined) {
  // adding 0 (multiplying by 1) leaves the elements before as they are
  if (combined.is_int(rules_.neutral)) {
    erase_at(at);
    if (elements_.size() == 1) set_value(Expr(elements_.front()));
    return true;
  }
  if (fits_in_place(at, combined)) return true;
  // Added to the sorted elements before it, the combination goes to its place among them
  // unless one of them is alike with it; the later elements follow.
  std::size_t key = rules_.like_key(combined);
  if (at >= 2 && at <= sorted_ && rules_.orderly(combined) &&
      !(holds_sums_ && !rules_.positive(combined)) && !holds_alike(key, at, elements_[at])) {
    move_combined(at, place_of(combined, at), combined, key);
    return true;
  }
  std::vector<Expr> later(elements_.begin() + static_cast<std::ptrdiff_t>(at) + 1, elements_.end());
  while (elements_.size() > at) erase_at(elements_.size() - 1);
  if (at == 0) {
    set_value(combined);
  } else if (at == 1) {
    set_value(Expr(elements_.front()));
    add_element(combined);
  } else {
    add_element(combined);
  }
  for (const Expr& t : later) {
    if (holds_chain()) {
      append(t);
    } else if (single_.is(rules_.kind)) {
      single_ = rules_.join(single_, t);
    } else {
      set_value(rules_.by_rules(ws_, t, single_));
    }
  }
  return true;
}

// When the combined element sorts where the old one stood and has no other element's key, the
// rules place it there: between t(c-1) and t(c+1).
bool SortedChain::fits_in_place(std::size_t at, const Expr& combined) {
  if (!rules_.orderly(combined)) return false;
  std::size_t key = rules_.like_key(combined);
  std::size_t old_key = rules_.like_key(elements_[at]);
  if (key != old_key && keys_.count(key) != 0) return false;
  if (at > 0 && !term_after(combined, elements_[at - 1])) return false;
  if (at + 1 < elements_.size() && !term_after(elements_[at + 1], combined)) return false;
  keys_.erase(old_key);
  keys_.emplace(key, combined);
  elements_[at] = combined;
  valid_prefixes_ = std::min(valid_prefixes_, at);
  return true;
}

void SortedChain::insert_at(std::size_t at, const Expr& b, std::size_t key) {
  if (at <= sorted_) ++sorted_;
  if (at <= ordered_) ++ordered_;
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), b);
  keys_.emplace(key, b);
  valid_prefixes_ = std::min(valid_prefixes_, at);
  extend_sorted();
}

// An element that stood out of order, or alike with another, may have been replaced or moved:
// the sorted elements go on while the next one follows the last and has a key of its own.
void SortedChain::extend_sorted() {
  while (sorted_ < elements_.size()) {
    const Expr& e = elements_[sorted_];
    if (e.is(rules_.kind) || keys_.count(rules_.like_key(e)) != 1 ||
        !term_after(e, elements_[sorted_ - 1])) {
      break;
    }
    ++sorted_;
  }
  ordered_ = std::max(ordered_, sorted_);
}

void SortedChain::erase_at(std::size_t at) {
  std::size_t key = rules_.like_key(elements_[at]);
  if (keys_.count(key) > 1) --alike_;
  drop_entry(key, elements_[at]);
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(at));
  // what remains of the sorted elements is sorted; one element always is
  if (at < sorted_) --sorted_;
  if (at < ordered_) --ordered_;
  sorted_ = std::max<std::size_t>(sorted_, std::min<std::size_t>(elements_.size(), 1));
  ordered_ = std::max(ordered_, sorted_);
  valid_prefixes_ = std::min(valid_prefixes_, at);
}

// Puts t behind the chain.
void SortedChain::append(const Expr& t) {
  std::size_t key = rules_.like_key(t);
  bool new_key = keys_.count(key) == 0;
  if (!new_key) ++alike_;
  bool lasting = t.is(rules_.kind);
  if (lasting) holds_sums_ = true;
  bool follows = !lasting && ordered_ == elements_.size() && term_after(t, elements_.back());
  if (sorted_ == elements_.size() && follows && new_key) ++sorted_;
  if (ordered_ == elements_.size() && follows) ++ordered_;
  elements_.push_back(t);
  keys_.emplace(key, t);
}

}  // namespace qv
