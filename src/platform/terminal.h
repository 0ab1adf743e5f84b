// The terminal front end: paints a TextScreen on the terminal with ncursesw and reads keys as
// PC key codes. Only the interactive interface uses it; everything else runs headless.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/key_source.h"
#include "platform/text_screen.h"

namespace qv {

// The terminal cannot be used (not a terminal, smaller than 80 x 25, ...); what() says why in
// words for the user.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal : public KeySource {
 public:
  // Takes over the terminal and shows `screen`. Throws TerminalError when it cannot. The
  // terminal is given back as it was when this object ends, and also on fatal signals.
  explicit Terminal(const TextScreen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Paints the screen if it changed, then waits for the next key code.
  int read_code() override;
  // Paints the screen now (for output that appears while no key is awaited).
  void refresh();
  // Gives the terminal back for an outside program (the DOS shell) and takes it again.
  void suspend();
  void resume();

 private:
  struct State;
  State* state_;
};

}  // namespace qv
