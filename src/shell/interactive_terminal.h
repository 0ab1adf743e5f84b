// The shell's services on the real terminal: outside commands run with the terminal given back
// to them, and the screen repainted after a Run.
#pragma once

#include <string>

#include "shell/shell_services.h"
#include "terminal/terminal.h"

namespace qv {

class TerminalServices : public ShellServices {
 public:
  explicit TerminalServices(Terminal& terminal) : terminal_(terminal) {}
  // "/bin/sh -c COMMAND"; an empty command starts the user's shell ($SHELL, else /bin/sh).
  void run_command(const std::string& command) override;
  void return_to_text_mode() override;

 private:
  Terminal& terminal_;
};

}  // namespace qv
