#include "runtime/faults.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace qv {

namespace {

// Written by the signal handler, so it must be a lock-free atomic with static storage.
std::atomic<bool> g_break_requested{false};

struct StackBounds {
  bool known = false;
  std::uintptr_t low = 0;      // lowest address the guard lets the stack reach
  std::uintptr_t mark = 0;     // where the stack stood when the deepest point was last reset
  std::uintptr_t deepest = 0;  // the lowest address a guard has seen since then
  unsigned calls = 0;
};

thread_local StackBounds t_stack;
thread_local unsigned long t_reserve = 256 * 1024;

void learn_stack_bounds() {
  pthread_attr_t attr;
  void* base = nullptr;
  std::size_t size = 0;
  t_stack.known = true;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  if (pthread_attr_getstack(&attr, &base, &size) == 0 && size > t_reserve) {
    t_stack.low = reinterpret_cast<std::uintptr_t>(base) + t_reserve;
  }
  pthread_attr_destroy(&attr);
}

}  // namespace

const char* RuntimeFault::what() const noexcept {
  switch (fault_) {
    case Fault::heap_overflow: return "expression memory exhausted";
    case Fault::stack_overflow: return "recursion too deep";
    case Fault::float_fault: return "floating-point fault";
    case Fault::range16: return "value outside the 16-bit range";
    case Fault::user_break: return "user break";
  }
  return "run-time fault";
}

void raise_fault(Fault fault) { throw RuntimeFault(fault); }

DepthGuard::DepthGuard() {
  if (!t_stack.known) learn_stack_bounds();
  char probe = 0;
  auto here = reinterpret_cast<std::uintptr_t>(&probe);
  if (here < t_stack.low) raise_fault(Fault::stack_overflow);
  t_stack.deepest = std::min(t_stack.deepest, here);
  if ((++t_stack.calls & 255u) == 0) poll_user_break();
}

void reset_deepest_stack() {
  char probe = 0;
  t_stack.mark = t_stack.deepest = reinterpret_cast<std::uintptr_t>(&probe);
}

std::size_t deepest_stack_bytes() {
  return t_stack.mark > t_stack.deepest ? t_stack.mark - t_stack.deepest : 0;
}

void request_user_break() { g_break_requested.store(true, std::memory_order_relaxed); }
bool user_break_pending() { return g_break_requested.load(std::memory_order_relaxed); }
void clear_user_break() { g_break_requested.store(false, std::memory_order_relaxed); }

void poll_user_break() {
  if (g_break_requested.exchange(false, std::memory_order_relaxed)) raise_fault(Fault::user_break);
}

void set_stack_reserve(unsigned long bytes) {
  t_reserve = bytes;
  t_stack.known = false;
}

}  // namespace qv
