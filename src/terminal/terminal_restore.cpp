#include "terminal/terminal_restore.h"

#include <curses.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace qv {

namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGTERM, SIGHUP, SIGBUS, SIGQUIT};
constexpr int fatal_signal_count = sizeof fatal_signals / sizeof fatal_signals[0];

// Read from signal handlers, hence lock-free atomics and plain arrays with static storage.
std::atomic<bool> armed{false};
struct sigaction earlier_actions[fatal_signal_count];

void restore_now() {
  if (armed.exchange(false)) endwin();
}

extern "C" void end_curses_then_resignal(int signal_number);

// Only where our handler is still in place: a handler installed after ours stays.
void restore_earlier_actions() {
  for (int i = 0; i < fatal_signal_count; ++i) {
    struct sigaction now {};
    sigaction(fatal_signals[i], nullptr, &now);
    if (now.sa_handler == end_curses_then_resignal)
      sigaction(fatal_signals[i], &earlier_actions[i], nullptr);
  }
}

extern "C" void end_curses_then_resignal(int signal_number) {
  // endwin only writes the terminal's reset sequences and restores its modes; leaving the
  // terminal in raw mode would be worse than the small risk of calling it here.
  restore_now();
  restore_earlier_actions();
  // Raised again with the earlier action in place: a default action ends the program with
  // this signal, as it would have without us.
  std::raise(signal_number);
}

extern "C" void restore_at_exit() { restore_now(); }

}  // namespace

void arm_terminal_restore() {
  static bool exit_hook_registered = false;
  if (!exit_hook_registered) {
    std::atexit(restore_at_exit);
    exit_hook_registered = true;
  }
  struct sigaction action {};
  action.sa_handler = end_curses_then_resignal;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < fatal_signal_count; ++i)
    sigaction(fatal_signals[i], &action, &earlier_actions[i]);
  armed = true;
}

void disarm_terminal_restore() {
  if (!armed.exchange(false)) return;
  restore_earlier_actions();
}

}  // namespace qv
