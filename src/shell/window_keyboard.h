// The keyboard of readchar and readline in interactive mode: keys from the interface's key
// source, lines typed with echo in the current window.
#pragma once

#include "io/channels.h"
#include "io/keyboard.h"
#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

class WindowKeyboard : public Keyboard {
 public:
  // `echo` writes into the window (the interface's screen output); it ends a typed line.
  WindowKeyboard(TextScreen& screen, KeySource& keys, OutputSink& echo)
      : screen_(screen), keys_(keys), echo_(echo) {}
  // One key code as a one-character text; an extended key gives code 0, then its scan code
  // at the next read.
  bool read_char(std::string& key) override;
  // A line typed in the current window, the cursor then on the next line; false on escape or
  // when the keys have run out.
  bool read_line(std::string& line) override;

 private:
  TextScreen& screen_;
  KeySource& keys_;
  OutputSink& echo_;
};

}  // namespace qv
