/*
 * Runs the interpreter body on a joined pthread with a large stack. A std::exception that escapes
 * the body becomes result 70 with a message on stderr. The file also returns memory after a
 * statement, turns SIGINT into a user break and sizes the node memory limit from physical memory.
 */
#include "runtime/interpreter_thread.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "runtime/faults.h"

namespace qv {

namespace {

struct ThreadJob {
  const std::function<int()>* body;
  int result = 1;
};

void* thread_entry(void* raw) {
  auto* job = static_cast<ThreadJob*>(raw);
  try {
    job->result = (*job->body)();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qorvanel: internal error: %s\n", e.what());
    job->result = 70;
  }
  return nullptr;
}

extern "C" void on_interrupt(int) { request_user_break(); }

}  // namespace

int run_on_large_stack(const std::function<int()>& body, std::size_t stack_bytes) {
  // The job stays on the caller's stack, and the join keeps it alive while the thread writes its
  // result.
  ThreadJob job{&body};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, thread_entry, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    // No large stack to be had: run here; the guard still protects this thread's stack.
    thread_entry(&job);
    return job.result;
  }
  pthread_join(thread, nullptr);
  return job.result;
}

void release_unused_memory() {
  malloc_trim(0);
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* low = nullptr;
  std::size_t size = 0;
  int rc = pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  if (rc != 0 || low == nullptr) return;
  auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGE_SIZE));
  // The stack grows down: everything from its lowest page to some way below this frame (the
  // margin covers the frames of the calls made from here) is unused now.
  char marker = 0;
  auto here = reinterpret_cast<std::uintptr_t>(&marker);
  // The bottom is rounded up and the top down to page boundaries, so madvise gets only whole pages
  // inside the stack. For example, with this frame 3 MiB above the bottom, 2 MiB are released.
  auto bottom = (reinterpret_cast<std::uintptr_t>(low) + page - 1) & ~(page - 1);
  constexpr std::uintptr_t kMargin = std::uintptr_t{1} << 20;
  // Within the 1 MiB margin of the bottom, no page is far enough below to release.
  if (here < bottom + kMargin) return;
  auto top = (here - kMargin) & ~(page - 1);
  if (top > bottom) madvise(reinterpret_cast<void*>(bottom), top - bottom, MADV_DONTNEED);
}

void install_user_break_handler() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls that Ctrl-C interrupts resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

std::size_t default_node_memory_limit() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGE_SIZE);
  std::size_t cap = std::size_t{4} << 30;
  if (pages <= 0 || page_size <= 0) return std::size_t{1} << 30;
  std::size_t quarter = static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4;
  // For example, 8 GiB of physical memory gives 2 GiB, and 32 GiB hits the 4 GiB cap. When the
  // memory cannot be read, the limit is 1 GiB.
  return std::min(quarter, cap);
}

}  // namespace qv
