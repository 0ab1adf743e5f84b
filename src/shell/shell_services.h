// Interactive mode: the menu line, the Input and Output windows, the status line and the
// program's menu with its actions.
#pragma once

#include <optional>
#include <string>

#include "model/workspace.h"
#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// What the shell needs from outside the screen; the program gives the real ones, tests their
// own.
class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Runs a command line through the user's command interpreter; an empty one starts the
  // interpreter for interactive use until the user leaves it.
  virtual void run_command(const std::string& command) = 0;
  // After a Run: gives the screen back to text mode and shows the windows again, in case a
  // graphics statement took it over.
  virtual void return_to_text_mode() = 0;
};

}  // namespace qv
