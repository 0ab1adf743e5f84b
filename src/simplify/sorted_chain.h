// A sum or product being built by the sum or product rules, one operand at a time, kept as a
// sorted sequence of its terms (or factors) with an index of like terms instead of a tree.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// What the sequence needs to know of the sum rules or of the product rules.
struct ChainRules {
  ExprKind kind;                                           // plus or mult
  Expr (*join)(Expr, Expr);                                // make_plus or make_mult
  Expr (*by_rules)(Workspace&, const Expr&, const Expr&);  // the rule list itself
  bool (*orderly)(const Expr&);                            // an element it can place
  std::size_t (*like_key)(const Expr&);                    // equal for elements that combine
  bool (*sequence_applies)(const Workspace&);              // no store entry stands in the way
  double neutral;                                          // 0 for sums, 1 for products
  // A sum the chain may hold as one element, never combining with a new positive element.
  bool (*lasting)(const Expr&);
  // An orderly element that cancels nothing: the only kind added to a chain holding such sums.
  bool (*positive)(const Expr&);
  // Of an orderly element that cancels nothing: equal for any two elements that may ever
  // combine, however they change first; 0 for other elements. Null where there is none.
  std::size_t (*unchanging_key)(const Expr&);
};

// Gives the same tree as applying the rule list to (value, operand) for each operand in turn,
// value starting as the first operand. While the value is a chain of orderly elements, sorted
// and with no two alike, the rules read literally walk the whole chain for every new element
// (trying it against every element, and sorting the whole chain again when the chain ends
// with an element that the new one follows only by its last factor); the outcome is then
// determined by where the canonical order places the new element and by the one element with
// the same key, which is found by bisection and by hashing. A chain of orderly elements that
// the rules left out of order or with alike elements (a combination that belongs elsewhere
// leaves the later elements behind it) is walked as the rules walk it, trying the new element
// only against the elements of its own key. A sum may hold, among its terms, sums that no
// positive term added to them leaves as one term (a product of sums multiplied out leaves
// them); such a sum is walked too, while the new elements are positive. Anything else goes
// through the rule list on the chain's tree.
class SortedChain {
 public:
  SortedChain(Workspace& ws, const ChainRules& rules) : ws_(ws), rules_(rules) {}

  void start(const Expr& first);
  void add(const Expr& operand);
  Expr result();
  // How many elements the value has: 1 when it is no sorted chain.
  std::size_t length() const { return holds_chain() ? elements_.size() : 1; }
  // Whether result() takes at most one new node: the value grew only at its end since the
  // last result.
  bool result_at_hand() const { return !holds_chain() || valid_prefixes_ + 1 >= elements_.size(); }

 private:
  bool holds_chain() const { return !single_; }
  void set_value(const Expr& value);
  bool take_apart();
  void add_element(const Expr& b);
  bool place_element(const Expr& b);
  bool combine_out_of_order(std::size_t key, const Expr& b);
  bool holds_alike(std::size_t key, std::size_t length, const Expr& except) const;
  void move_combined(std::size_t at, std::size_t place, const Expr& combined, std::size_t key);
  bool bookkeeping_holds() const;
  Expr walk(std::size_t length, const Expr& b);
  std::size_t afresh_sums_from(std::size_t length, const Expr& b) const;
  Expr afresh(std::size_t i, const Expr& b);
  void sort_in_again(std::size_t i, const Expr& b, SortedChain& again);
  bool sort_in_again_in_place(std::size_t i, const Expr& b, std::size_t key,
                              std::optional<std::size_t> removed);
  bool take_keys(std::size_t i, const Expr& b, const SortedChain& again);
  void drop_entry(std::size_t key, const Expr& t);
  bool combine_at(std::size_t at, const Expr& combined);
  bool fits_in_place(std::size_t at, const Expr& combined);
  bool same_as_value(const Expr& operand);
  void by_rules(const Expr& operand);
  std::size_t place_of(const Expr& b) const;
  std::size_t place_of(const Expr& b, std::size_t length) const;
  Expr prefix(std::size_t length);
  void insert_at(std::size_t at, const Expr& b, std::size_t key);
  void extend_sorted();
  void erase_at(std::size_t at);
  void append(const Expr& b);

  Workspace& ws_;
  const ChainRules& rules_;
  // The value is either one expression (single_), or the chain of elements_ (two or more)
  // with the key of each element in keys_; the first sorted_ of them are sorted and no two of
  // those alike.
  Expr single_;
  std::vector<Expr> elements_;
  std::size_t sorted_ = 0;
  // the first ordered_ elements (the sorted ones and maybe more) each follow the one before,
  // alike or not: where an element goes among them is found by bisection
  std::size_t ordered_ = 0;
  // how many elements are alike with an element before them
  std::size_t alike_ = 0;
  std::unordered_multimap<std::size_t, Expr> keys_;
  // prefixes_[i] is a tree of elements_[0..i] while i < valid_prefixes_, reused by result().
  std::vector<Expr> prefixes_;
  std::size_t valid_prefixes_ = 0;
  // single_ is a chain that could not be taken apart.
  bool tried_ = false;
  // some element is a lasting sum
  bool holds_sums_ = false;
};

}  // namespace qv
