#include "simplify/remembered.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "runtime/faults.h"
#include "simplify/builtins/numeric.h"
#include "simplify/builtins/predicates.h"
#include "simplify/builtins/strings.h"
#include "simplify/builtins/structure.h"

namespace qv {

namespace {

using K = ExprKind;

// Results in the newer generation before it becomes the older one: at most this many, or
// fewer once the nodes alive pass the budget (results hold whole trees), but not so few that a
// long computation loses what it is still using.
constexpr std::size_t kGenerationSize = std::size_t{1} << 16;
constexpr std::size_t kLeastGenerationSize = std::size_t{1} << 12;
constexpr std::size_t kNodeBudget = std::size_t{24} << 20;

// Results that took less work than this many nodes are computed again rather than looked up
// among many.
constexpr std::uint64_t kLeastWork = 16;

// The switches the rules read.
constexpr std::array<const char*, 3> kSwitches{"numeric", "expand", "expandexp"};

// The simplifier's own built-in functions, which give the same result for the same argument
// and store; random(n) draws a new number every time.
const std::unordered_set<std::string_view>& repeatable_builtins() {
  static const std::unordered_set<std::string_view> names = [] {
    std::unordered_set<std::string_view> set;
    for (std::span<const Builtin> group :
         {predicate_builtins(), numeric_builtins(), structure_builtins(), string_builtins()}) {
      for (const Builtin& builtin : group) set.insert(builtin.name);
    }
    set.erase("random");
    return set;
  }();
  return names;
}

}  // namespace

Remembered::Remembered(Workspace& ws) : ws_(ws) {
  record_store();
  select_results();
}

Remembered& Remembered::of(Workspace& ws) {
  if (!ws.remembered) ws.remembered = std::make_shared<Remembered>(ws);
  auto& remembered = *static_cast<Remembered*>(ws.remembered.get());
  remembered.sync();
  return remembered;
}

void Remembered::write_stage(Workspace& ws, std::int16_t stage) {
  Remembered& remembered = of(ws);
  ws.store.set_system_value("#s", make_integ(stage));
  remembered.record_store();
}

std::uint64_t Remembered::changes_beyond_switches() const {
  return ws_.store.getvar.changes() - ws_.store.switch_changes();
}

void Remembered::record_store() {
  changes_ = changes_beyond_switches();
  symbol_changes_ = ws_.store.getvar.changes_of_kind(K::var) - ws_.store.switch_changes();
}

void Remembered::sync() {
  if (changes_beyond_switches() != changes_) {
    std::uint64_t symbols = ws_.store.getvar.changes_of_kind(K::var) - ws_.store.switch_changes();
    bool only_symbols = changes_beyond_switches() - symbols == changes_ - symbol_changes_;
    // Any change may change what a call evaluates to; the rules read only some symbols.
    if (only_symbols) {
      forget_calls();
    } else {
      drop();
    }
    record_store();
  }
  select_results();
}

// The results of the switches' present state, made when they are first needed. Every write of
// a switch counts as a change of the store, and reading the switches costs three lookups, so
// they are read again only after a change.
void Remembered::select_results() {
  std::uint64_t changes = ws_.store.getvar.changes();
  if (current_ && changes == selected_at_) return;
  selected_at_ = changes;
  std::array<Expr, 3> now;
  for (std::size_t i = 0; i < kSwitches.size(); ++i) now[i] = ws_.store.system_value(kSwitches[i]);
  auto same_state = [&now](const Results& r) {
    for (std::size_t i = 0; i < now.size(); ++i) {
      bool both_empty = !now[i] && !r.switches[i];
      if (!both_empty && !(now[i] && r.switches[i] && expr_same(now[i], r.switches[i]))) {
        return false;
      }
    }
    return true;
  };
  if (current_ && same_state(*current_)) return;
  for (const auto& r : states_) {
    if (same_state(*r)) {
      current_ = r.get();
      return;
    }
  }
  states_.push_back(std::make_unique<Results>());
  states_.back()->switches = now;
  current_ = states_.back().get();
}

void Remembered::forget_calls() {
  for (const auto& r : states_) {
    r->newer.calls.clear();
    r->older.calls.clear();
  }
  ++call_epoch_;
}

void Remembered::drop() {
  // The switches' values themselves are what a state is told by; they stay.
  for (const auto& r : states_) {
    r->newer = Generation();
    r->older = Generation();
  }
  forget_calls();
  ++epoch_;
}

Remembered::Mark Remembered::mark() {
  sync();
  return {epoch_, work_, unrepeatable_, call_epoch_, current_};
}

// Remembered nodes count against the statement's node memory: they never crowd it out, and the
// results of earlier statements do not pile up.
void Remembered::age() {
  for (const auto& r : states_) r->older = std::exchange(r->newer, Generation());
}

bool Remembered::worth_keeping(const Mark& since) {
  sync();
  if (epoch_ != since.epoch || unrepeatable_ != since.unrepeatable) return false;
  if (current_ != since.results) return false;
  if (work_ - since.work < kLeastWork) return false;
  std::size_t remembered = 0;
  for (const auto& r : states_) remembered += r->newer.size();
  if (remembered >= kGenerationSize ||
      (remembered >= kLeastGenerationSize && node_bytes_in_use() > kNodeBudget)) {
    age();
  }
  std::size_t limit = node_byte_limit();
  if (limit != 0 && node_bytes_in_use() > limit / 2) {
    drop();
    return false;
  }
  return true;
}

// A statement that adds a term to a stored sum (s := s + t) gives the simplifier the stored
// sum: the result of the last statement, made of nodes no pass has seen. A sum or product is
// therefore also found by its structure, which its passes alone decide.
Remembered::Passes* Remembered::same_structure(Generation& g, int stage, const Expr& e) {
  if (!e.is(K::plus) && !e.is(K::mult)) return nullptr;
  auto [first, last] = g.chains.equal_range(e.hash());
  for (auto it = first; it != last; ++it) {
    Passes* known = g.passes.find(it->second);
    if (known && known->results[stage - 1] && expr_same(known->node, e)) return known;
  }
  return nullptr;
}

Remembered::Passes* Remembered::find_pass(Generation& g, int stage, const Expr& e) {
  Passes* found = g.passes.find(e.get());
  if (found && found->results[stage - 1]) return found;
  return same_structure(g, stage, e);
}

// The entry for e in g, made when there is none.
Remembered::Passes& Remembered::add_pass(Generation& g, const Expr& e) {
  bool added = false;
  Passes& known = g.passes.insert(e.get(), nullptr, added);
  if (added) {
    known.node = e;
    if (e.is(K::plus) || e.is(K::mult)) g.chains.emplace(e.hash(), e.get());
  }
  return known;
}

std::optional<Expr> Remembered::pass(int stage, const Expr& e) {
  sync();
  if (Passes* found = find_pass(current_->newer, stage, e)) return found->results[stage - 1];
  Passes* old = find_pass(current_->older, stage, e);
  if (!old) return std::nullopt;
  Passes moved = *old;
  Passes& known = add_pass(current_->newer, moved.node);
  for (std::size_t i = 0; i < moved.results.size(); ++i) {
    if (moved.results[i]) known.results[i] = moved.results[i];
  }
  return moved.results[stage - 1];
}

void Remembered::keep_pass(int stage, const Expr& e, const Expr& result, const Mark& since) {
  if (!worth_keeping(since)) return;
  add_pass(current_->newer, e).results[stage - 1] = result;
}

std::optional<Expr> Remembered::derivative(const Expr& e, const Expr& x) {
  sync();
  if (Derivative* found = current_->newer.derivatives.find(e.get(), x.get())) {
    return found->result;
  }
  Derivative* old = current_->older.derivatives.find(e.get(), x.get());
  if (!old) return std::nullopt;
  Derivative moved = *old;
  bool added = false;
  current_->newer.derivatives.insert(e.get(), x.get(), added) = moved;
  return moved.result;
}

void Remembered::keep_derivative(const Expr& e, const Expr& x, const Expr& result,
                                 const Mark& since) {
  if (!worth_keeping(since)) return;
  bool added = false;
  current_->newer.derivatives.insert(e.get(), x.get(), added) = Derivative{e, x, result};
}

const Remembered::Call* Remembered::find_call(const Generation& g, const Expr& e) {
  auto [first, last] = g.calls.equal_range(e.hash());
  for (auto it = first; it != last; ++it) {
    if (expr_same(it->second.call, e)) return &it->second;
  }
  return nullptr;
}

std::optional<Expr> Remembered::call(const Expr& e) {
  sync();
  if (const Call* found = find_call(current_->newer, e)) return found->result;
  const Call* old = find_call(current_->older, e);
  if (!old) return std::nullopt;
  Call moved = *old;
  current_->newer.calls.emplace(moved.call.hash(), moved);
  return moved.result;
}

void Remembered::keep_call(const Expr& e, const Expr& result, const Mark& since) {
  if (!worth_keeping(since) || call_epoch_ != since.call_epoch) return;
  current_->newer.calls.emplace(e.hash(), Call{e, result});
  // A call's value is a value: evaluated again it gives itself. The next level of a nested
  // call finds its argument here, evaluated once, however often its body names it.
  if (result.is(K::f) && !expr_same(result, e)) {
    current_->newer.calls.emplace(result.hash(), Call{result, result});
  }
}

void Remembered::note_builtin_call(const std::string& name) {
  if (!repeatable_builtins().count(name)) note_unrepeatable();
}

}  // namespace qv
