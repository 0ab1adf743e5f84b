// Run-time faults and the guard that every recursive operation enters.
#pragma once

#include <cstdint>
#include <exception>

namespace qv {

// The numbers of the run-time faults; the settings file holds a message text for each.
enum class Fault : int {
  heap_overflow = 1002,   // expression memory exhausted
  stack_overflow = 1010,  // recursion too deep
  float_fault = 1030,     // floating-point fault
  range16 = 1031,         // value outside the 16-bit integer range
  user_break = 1040,      // the user pressed Ctrl-C (Ctrl-Break)
};

// A run-time fault ends the statement in progress; the statement runner catches it.
class RuntimeFault : public std::exception {
 public:
  explicit RuntimeFault(Fault fault) : fault_(fault) {}
  Fault fault() const { return fault_; }
  int number() const { return static_cast<int>(fault_); }
  const char* what() const noexcept override;

 private:
  Fault fault_;
};

[[noreturn]] void raise_fault(Fault fault);

// How far below the point of the last reset the guards have seen the stack reach.
void reset_deepest_stack();
std::size_t deepest_stack_bytes();

// The user break: set from a signal handler, consumed by the guard.
void request_user_break();
bool user_break_pending();
void clear_user_break();
// Throws fault user_break when a break is pending (for loops that poll between passes).
void poll_user_break();

namespace detail {

// Where the guards stand on this thread's stack. The guard is entered by every recursive
// operation, so it lives here, to be compiled into its callers as a comparison or two.
struct StackBounds {
  // the lowest address the guard lets the stack reach; above every address until the
  // thread's bounds are learnt, so that the first guard learns them
  std::uintptr_t low = UINTPTR_MAX;
  bool known = false;
  std::uintptr_t mark = 0;     // where the stack stood when the deepest point was last reset
  std::uintptr_t deepest = 0;  // the lowest address a guard has seen since then
  unsigned calls = 0;
};

inline thread_local StackBounds t_stack;

// Below the low mark: learns the thread's bounds the first time, else ends the statement.
void stack_runs_low(std::uintptr_t here);

}  // namespace detail

// Entered at the top of every recursive operation: ends the statement with fault 1010 when the
// thread's stack runs low, and polls the user break once every 256 entries.
class DepthGuard {
 public:
  DepthGuard() {
    char probe = 0;
    auto here = reinterpret_cast<std::uintptr_t>(&probe);
    detail::StackBounds& stack = detail::t_stack;
    if (here < stack.low) detail::stack_runs_low(here);
    if (here < stack.deepest) stack.deepest = here;
    if ((++stack.calls & 255u) == 0) poll_user_break();
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// How much of the current thread's stack the guard leaves unused (for the fault path itself).
void set_stack_reserve(unsigned long bytes);

}  // namespace qv
