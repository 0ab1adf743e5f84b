// The screen output of interactive mode: text written into the current window as a text
// terminal would: from the window's cursor, wrapping at its right edge and scrolling at its
// bottom.
#pragma once

#include <functional>
#include <string_view>

#include "io/channels.h"
#include "textui/text_screen.h"

namespace qv {

class WindowOutput : public OutputSink {
 public:
  explicit WindowOutput(TextScreen& screen) : screen_(screen) {}

  // Shows what was written (the terminal paints the screen); called after every statement.
  std::function<void()> on_flush;
  void flush() override;

 protected:
  void put(std::string_view text) override;

 private:
  void new_line();
  void scroll_up();

  TextScreen& screen_;
  int row_ = 0;
  int col_ = 0;
};

}  // namespace qv
