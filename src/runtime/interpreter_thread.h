// The interpreter runs on a thread of its own with a large stack, so that deep expressions
// recurse far before the recursion guard ends a statement with fault 1010.
#pragma once

#include <cstddef>
#include <functional>

namespace qv {

#ifndef QV_INTERPRETER_STACK_MIB
#define QV_INTERPRETER_STACK_MIB 256
#endif
inline constexpr std::size_t kInterpreterStackBytes = std::size_t{QV_INTERPRETER_STACK_MIB} << 20;

// Runs `body` on a new thread with the given stack size and waits for it; returns its result.
int run_on_large_stack(const std::function<int()>& body,
                       std::size_t stack_bytes = kInterpreterStackBytes);

// Gives back to the system the pages of this thread's stack below the caller's frame and the
// free memory the allocator holds. A statement that ended with a fault has touched most of the
// large stack or built trees up to the memory limit, and those pages would otherwise stay
// resident for the rest of the run.
void release_unused_memory();

// Ctrl-C (SIGINT) requests a user break instead of ending the program.
void install_user_break_handler();

// A node memory limit suited to this machine: a quarter of its memory, at most 4 GiB.
std::size_t default_node_memory_limit();

}  // namespace qv
