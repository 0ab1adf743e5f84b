// Results kept between calls so that a subtree simplified (or differentiated) once is not
// worked on again: the result of each pass over a node, and of the derivative of a node. Only
// results that took some work are kept.
//
// They hold while the store holds what they were computed from. The rules look up stored values
// only under keys that are sums, products, powers, calls and relations, and under the symbols
// numeric, expand, expandexp and #s; reduce's own writes of #s do not count (a pass's result is
// kept for its stage). So a statement that sets a variable keeps what is remembered, and one
// that stores a rule or an assumption drops it. Each state of the switches has its own results,
// so a relation or num, which switch numeric on and back off, drops nothing. A result that drew a
// random number, read the screen or called a built-in with effects is never kept.
//
// The evaluation of a call reads variables too, so what is remembered of calls is dropped by
// every change of the store. A library function's body evaluates its already evaluated
// argument again each time it names it; remembering the calls keeps nested calls such as
// ln(ln(ln(x))) from costing a power of the depth.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"
#include "simplify/node_table.h"

namespace qv {

class Remembered {
 public:
  explicit Remembered(Workspace& ws);

  // The workspace's remembered results, all dropped first if the store has changed.
  static Remembered& of(Workspace& ws);
  // Writes the stage entry under var "#s" without dropping what is remembered.
  static void write_stage(Workspace& ws, std::int16_t stage);

  // Where a computation starts: a result is kept only when it took some work, drew on nothing
  // unrepeatable, and nothing was dropped meanwhile (a relation switches numeric on and off).
  struct Mark {
    std::uint64_t epoch;
    std::uint64_t work;
    std::uint64_t unrepeatable;
    std::uint64_t call_epoch;
    const void* results;
  };
  Mark mark();
  // Nodes worked on.
  void count_work(std::uint64_t nodes) { work_ += nodes; }
  // A random number drawn or the screen read: the result in progress cannot be kept.
  void note_unrepeatable() { ++unrepeatable_; }
  // Calling the built-in function `name` makes the result in progress unrepeatable when the
  // function may give another result next time (random numbers, drawing, other layers' own).
  void note_builtin_call(const std::string& name);

  // The result of the pass of `stage` (1, 2 or 3) over e.
  std::optional<Expr> pass(int stage, const Expr& e);
  void keep_pass(int stage, const Expr& e, const Expr& result, const Mark& since);
  // The derivative of e by x; the empty Expr when it has none.
  std::optional<Expr> derivative(const Expr& e, const Expr& x);
  void keep_derivative(const Expr& e, const Expr& x, const Expr& result, const Mark& since);
  // The value of the call e (an f node), evaluated while the store was as it is now. A value
  // that is itself a call is remembered as its own value.
  std::optional<Expr> call(const Expr& e);
  void keep_call(const Expr& e, const Expr& result, const Mark& since);

 private:
  struct Passes {
    Expr node;  // held, so that its address is not reused while remembered
    std::array<Expr, 3> results;
  };
  struct Call {
    Expr call;
    Expr result;
  };
  struct Derivative {
    Expr e;
    Expr x;
    Expr result;
  };
  // What was remembered during one stretch of the run. The newer generation takes what is
  // kept; a result found in the older one moves up. When the newer one is full the older one
  // is let go, so memory stays bounded while a long computation keeps what it goes on using.
  struct Generation {
    NodeTable<Passes> passes;
    // the sums and products among them, by structure (see same_structure)
    std::unordered_multimap<std::size_t, const Node*> chains;
    NodeTable<Derivative> derivatives;
    // by the calls' structure: a body names its argument as new copies of the same tree
    std::unordered_multimap<std::size_t, Call> calls;
    std::size_t size() const { return passes.size() + derivatives.size() + calls.size(); }
  };
  // What is remembered for one state of the switches.
  struct Results {
    std::array<Expr, 3> switches;
    Generation newer;
    Generation older;
  };
  static Passes* find_pass(Generation& g, int stage, const Expr& e);
  static Passes* same_structure(Generation& g, int stage, const Expr& e);
  static Passes& add_pass(Generation& g, const Expr& e);
  static const Call* find_call(const Generation& g, const Expr& e);
  void age();

  void sync();
  void record_store();
  void drop();
  void forget_calls();
  void select_results();
  std::uint64_t changes_beyond_switches() const;
  bool worth_keeping(const Mark& since);

  Workspace& ws_;
  std::uint64_t changes_ = 0;
  std::uint64_t symbol_changes_ = 0;
  std::uint64_t epoch_ = 0;
  std::uint64_t work_ = 0;
  std::uint64_t unrepeatable_ = 0;
  std::uint64_t call_epoch_ = 0;
  std::uint64_t selected_at_ = 0;  // the store's changes when the switches were last read
  std::vector<std::unique_ptr<Results>> states_;
  Results* current_ = nullptr;
};

}  // namespace qv
