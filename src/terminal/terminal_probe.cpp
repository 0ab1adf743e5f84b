/*
 * Sends raw bytes to standard output and reads the terminal's answer from standard input. While it
 * waits, echo and line buffering are switched off. ask_terminal sends its request through
 * write_to_terminal and collects bytes until reply_is_complete() accepts them or the deadline
 * passes. It then puts back the terminal modes it saved.
 */
#include "terminal/terminal_probe.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "terminal/terminal_picture.h"

namespace qv {

bool write_to_terminal(std::string_view text) {
  while (!text.empty()) {
    ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    // A write interrupted by a signal is retried; any other failure, or a write of nothing, ends
    // with false.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string ask_terminal(std::string_view request, int timeout_ms) {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return "";
  // The answer must neither wait for a line end nor appear on the screen.
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // VMIN and VTIME of 0 make read() return at once with whatever is waiting, so poll() alone
  // governs the wait.
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) != 0) return "";
  // Sends stdio's buffered output first, so it reaches the terminal before the request and not in
  // the middle of the answer.
  std::fflush(stdout);
  std::string reply;
  if (write_to_terminal(request)) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!reply_is_complete(reply)) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // The remaining time is worked out again on each pass, so a slow trickle of bytes cannot
      // stretch the wait past the deadline.
      if (left <= 0) break;
      pollfd input{STDIN_FILENO, POLLIN, 0};
      int ready = poll(&input, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char bytes[256];
      ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      reply.append(bytes, static_cast<std::size_t>(got));
    }
  }
  // Reached on every path after the modes were changed, a timeout or failed write included.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return reply;
}

}  // namespace qv
