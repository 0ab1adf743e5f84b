#include "shell/interactive_terminal.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/faults.h"

extern char** environ;

namespace qv {

namespace {

// Runs a program with the terminal and waits for it to end.
void run_and_wait(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int error = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    std::fprintf(stderr, "qorvanel: cannot start %s: %s\n", argv[0], std::strerror(error));
    return;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void TerminalServices::run_command(const std::string& command) {
  terminal_.suspend();
  if (command.empty()) {
    std::fputs("\nType EXIT to return from DOS\n\n", stdout);
    std::fflush(stdout);
    const char* shell = std::getenv("SHELL");
    run_and_wait({shell && *shell ? shell : "/bin/sh"});
  } else {
    run_and_wait({"/bin/sh", "-c", command});
  }
  // Ctrl-C typed for the command reached this program too; it was not meant for a statement.
  clear_user_break();
  terminal_.resume();
}

void TerminalServices::return_to_text_mode() { terminal_.refresh(); }

}  // namespace qv
