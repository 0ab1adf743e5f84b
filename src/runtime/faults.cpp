/*
 * Implements the fault exception, the stack check behind DepthGuard and the user-break flag. The
 * first guard on a thread finds the low mark at UINTPTR_MAX and so calls stack_runs_low, which
 * learns the thread's bounds. The mark is set t_reserve bytes above the stack's lowest address,
 * and later guards below it raise fault 1010.
 */
#include "runtime/faults.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace qv {

namespace {

// Written by the signal handler, so it must be a lock-free atomic with static storage.
std::atomic<bool> g_break_requested{false};

using detail::t_stack;

thread_local unsigned long t_reserve = 256 * 1024;

void learn_stack_bounds() {
  pthread_attr_t attr;
  void* base = nullptr;
  std::size_t size = 0;
  t_stack.known = true;
  // without the thread's bounds the guard lets the stack go anywhere
  t_stack.low = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  if (pthread_attr_getstack(&attr, &base, &size) == 0 && size > t_reserve) {
    // For example, a stack based at B gets its mark at B + 256 KiB by default.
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

void detail::stack_runs_low(std::uintptr_t here) {
  if (!t_stack.known) {
    learn_stack_bounds();
    // Only a first visit can return here. Once the bounds are known, reaching this point means the
    // stack is below the mark.
    if (here >= t_stack.low) return;
  }
  raise_fault(Fault::stack_overflow);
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
  // The exchange clears the flag as it reads it, so one request raises only one fault.
  if (g_break_requested.exchange(false, std::memory_order_relaxed)) raise_fault(Fault::user_break);
}

void set_stack_reserve(unsigned long bytes) {
  t_reserve = bytes;
  // A low mark of UINTPTR_MAX makes the next guard learn the bounds again with the new reserve.
  t_stack.known = false;
  t_stack.low = UINTPTR_MAX;
}

}  // namespace qv
