/*
 * Serves readchar from the key source and readline from the current window, and closes each
 * accepted line with a newline on the echo sink.
 */
#include "shell/window_keyboard.h"

#include "textui/widget_colour.h"
#include "textui/widget_line_input.h"

namespace qv {

bool WindowKeyboard::read_char(std::string& key) {
  int code = keys_.read_code();
  if (code < 0) return false;
  key.assign(1, static_cast<char>(code));
  return true;
}

bool WindowKeyboard::read_line(std::string& line) {
  auto typed = read_line_in_window(screen_, keys_);
  if (!typed) return false;
  line = std::move(*typed);
  echo_.write("\n");
  return true;
}

}  // namespace qv
