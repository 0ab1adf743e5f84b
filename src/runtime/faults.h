// Run-time faults and the guard that every recursive operation enters.
#pragma once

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

// Entered at the top of every recursive operation: ends the statement with fault 1010 when the
// thread's stack runs low, and polls the user break once every 256 entries.
class DepthGuard {
 public:
  DepthGuard();
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// How far below the point of the last reset the guards have seen the stack reach.
void reset_deepest_stack();
std::size_t deepest_stack_bytes();

// The user break: set from a signal handler, consumed by the guard.
void request_user_break();
bool user_break_pending();
void clear_user_break();
// Throws fault user_break when a break is pending (for loops that poll between passes).
void poll_user_break();

// How much of the current thread's stack the guard leaves unused (for the fault path itself).
void set_stack_reserve(unsigned long bytes);

}  // namespace qv
