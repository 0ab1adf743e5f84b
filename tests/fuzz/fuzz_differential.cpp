// Fuzz target: the simplifier's fast paths against its rule lists read one rule after the
// other (the reference the unit tests keep). A tree built from the input bytes, under switches
// and stored values the bytes choose, must reduce to the same tree both ways (or end with the
// same fault), reduce again to the same tree from what is remembered, and expand as expand_step
// followed by the literal reduce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/channels.h"
#include "model/workspace.h"
#include "rewrite/expand_collected.h"
#include "rewrite/expand_step.h"
#include "runtime/faults.h"
#include "simplify/builtins/builtins.h"
#include "simplify/reduce.h"
#include "simplify/reference/literal_simplifier.h"

namespace {

using qv::Expr;

// Choices read from the input, 0 once it is used up.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int pick(int n) { return at_ < size_ ? data_[at_++] % n : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

Expr leaf(Bytes& b) {
  static const char* const symbols[] = {"x", "y", "a", "e", "pi", "inf", "undefined", "zero"};
  static const double numbers[] = {0, 1, -1, 2, 3, -2, 0.5, 7, 1e300, 12};
  switch (b.pick(6)) {
    case 0:
    case 1: return qv::make_var(symbols[b.pick(8)]);
    case 2: return qv::make_fract(b.pick(7) - 3, b.pick(5) + 1);
    case 3: return qv::make_complex(b.pick(5) - 2, b.pick(5) - 2);
    case 4: return qv::make_f(b.pick(2) ? "sin" : "g", qv::make_var(symbols[b.pick(3)]));
    default: return qv::make_int(numbers[b.pick(10)]);
  }
}

Expr tree(Bytes& b, int depth) {
  if (depth == 0 || b.pick(4) == 0) return leaf(b);
  Expr a = tree(b, depth - 1);
  switch (b.pick(10)) {
    case 0:
    case 1: return qv::make_plus(a, tree(b, depth - 1));
    case 2: return qv::make_minus(a, tree(b, depth - 1));
    case 3:
    case 4: return qv::make_mult(a, tree(b, depth - 1));
    case 5: return qv::make_power(a, qv::make_int(b.pick(7) - 2));
    case 6: return qv::make_power(a, tree(b, depth - 1));
    case 7: return qv::make_sign(a);
    case 8: return qv::make_f(b.pick(2) ? "ln" : "abs", a);
    default: return qv::make_divide(a, tree(b, depth - 1));
  }
}

// The tree of a run, or the number of the fault that ended it.
struct Outcome {
  Expr tree;
  int fault = 0;
};

template <typename Run>
Outcome outcome_of(Run run) {
  try {
    return {run(), 0};
  } catch (const qv::RuntimeFault& fault) {
    return {Expr(), fault.number()};
  }
}

bool out_of_resources(const Outcome& o) {
  return o.fault == static_cast<int>(qv::Fault::heap_overflow) ||
         o.fault == static_cast<int>(qv::Fault::stack_overflow);
}

// The fast paths use less memory and recursion than the literal rules, so one of them may run
// out where the other does not; any other outcome must be the same.
void must_agree(const Outcome& fast, const Outcome& literal) {
  if (out_of_resources(fast) || out_of_resources(literal)) return;
  if (fast.fault != literal.fault) std::abort();
  if (fast.fault == 0 && !qv::expr_same(fast.tree, literal.tree)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes b(data, size);
  qv::StringSink screen;
  qv::Workspace ws(screen);
  qv::register_builtins(ws.names);
  static const char* const numeric[] = {"off", "on"};
  ws.store.set_system_value("numeric", qv::make_var(numeric[b.pick(2)]));
  if (b.pick(4) == 0) ws.store.set_system_value("expand", qv::make_var("on"));
  if (b.pick(5) == 0) ws.store.set_system_value("expandexp", qv::make_var("on"));
  if (b.pick(3) == 0) ws.store.set_value(qv::make_f("sin", qv::make_var("x")), qv::make_var("s"));
  if (b.pick(3) == 0) {
    ws.store.set_value(qv::make_opl(qv::make_var("a"), "<", qv::make_int(0)), qv::make_int(1));
  }
  Expr e = tree(b, 5);
  qv::set_node_byte_limit(qv::node_bytes_in_use() + (std::size_t{64} << 20));
  Outcome literal = outcome_of([&] { return qv::reference::reduce(ws, e); });
  must_agree(outcome_of([&] { return qv::reduce(ws, e); }), literal);
  must_agree(outcome_of([&] { return qv::reduce(ws, e); }), literal);
  if (literal.fault == 0) {
    must_agree(
        outcome_of([&] { return qv::reduce(ws, qv::expand_collected(ws, literal.tree)); }),
        outcome_of([&] { return qv::reference::reduce(ws, qv::expand_step(literal.tree)); }));
  }
  qv::set_node_byte_limit(0);
  return 0;
}
