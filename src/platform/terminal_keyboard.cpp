#include "platform/terminal_keyboard.h"

namespace qv {

bool TerminalKeyboard::read_char(std::string& key) {
  int c = std::getc(stream_);
  if (c == EOF) return false;
  key.assign(1, static_cast<char>(c));
  return true;
}

bool TerminalKeyboard::read_line(std::string& line) {
  line.clear();
  int c = std::getc(stream_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::getc(stream_);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace qv
