#include "io/stdin_keyboard.h"

#include "io/channels.h"

namespace qv {

bool StdinKeyboard::read_char(std::string& key) {
  int c = std::getc(stream_);
  if (c == EOF) return false;
  key.assign(1, static_cast<char>(c));
  return true;
}

bool StdinKeyboard::read_line(std::string& line) { return read_line_from(stream_, line); }

}  // namespace qv
