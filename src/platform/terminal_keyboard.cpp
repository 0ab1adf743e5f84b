/*
 * Reads keys from stream_ one byte at a time, and whole lines through read_line_from; a read at
 * end of file returns false.
 */
#include "platform/terminal_keyboard.h"

#include "platform/channels.h"

namespace qv {

bool TerminalKeyboard::read_char(std::string& key) {
  int c = std::getc(stream_);
  if (c == EOF) return false;
  key.assign(1, static_cast<char>(c));
  return true;
}

bool TerminalKeyboard::read_line(std::string& line) { return read_line_from(stream_, line); }

}  // namespace qv
