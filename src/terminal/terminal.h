// The terminal front end: paints a TextScreen on the terminal with ncursesw and reads keys as
// PC key codes. Only the interactive interface uses it; everything else runs headless.
#pragma once

#include <stdexcept>
#include <string>

#include "graphics/graphics_screen.h"
#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// The terminal cannot be used (not a terminal, smaller than 80 x 24, ...); what() says why in
// words for the user.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal : public KeySource {
 public:
  // Takes over the terminal and shows `screen`. Throws TerminalError when it cannot. The
  // terminal is given back as it was when this object ends, and also on fatal signals. Asks the
  // terminal about its graphics first, waiting at most a fifth of a second for the answer.
  // Flow control is off, so Ctrl-S and Ctrl-Q arrive as keys.
  explicit Terminal(const TextScreen& screen);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The rows of the cell screen the terminal shows from the top: all 25, or the first 24 on a
  // terminal of 24 lines (the interface then lays its windows out in 24 rows).
  int rows() const;
  // Paints the screen if it changed, then waits for the next key code.
  int read_code() override;
  // Paints the screen now (for output that appears while no key is awaited); a picture that
  // changes all the time is painted a few times a second.
  void refresh();
  // From now on, while graphics mode is on, the terminal shows `graphics`'s picture instead of
  // the text screen: a sixel image where the terminal has them, else coloured blocks (see
  // terminal_picture.h; the variable QORVANEL_GRAPHICS chooses instead). When graphics mode
  // ends, the text screen comes back as it was. Null shows only the text screen.
  void show_graphics(const GraphicsScreen* graphics);
  // Gives the terminal back for an outside program (the DOS shell) and takes it again.
  void suspend();
  void resume();

 private:
  struct State;
  State* state_;
};

}  // namespace qv
