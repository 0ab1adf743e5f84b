#include "io/stdin_keyboard.h"

#include "io/channels.h"

namespace qv {

bool StdinKeyboard::read_char(std::string& key) {
  int c = std::getc(stream_);
  if (c == EOF) return false;
  key.assign(1, static_cast<char>(c));
  if (encoding_ != TextEncoding::utf8) return true;
  // The rest of a UTF-8 sequence belongs to the same key; a byte that does not continue it is
  // left for the next read. A broken sequence counts as its first byte.
  int length = utf8_sequence_length(static_cast<unsigned char>(c));
  for (int i = 1; i < length; ++i) {
    int next = std::getc(stream_);
    if (next == EOF) break;
    if ((next & 0xC0) != 0x80) {
      std::ungetc(next, stream_);
      break;
    }
    key.push_back(static_cast<char>(next));
  }
  key = utf8_to_cp437(key).substr(0, 1);
  return true;
}

bool StdinKeyboard::read_line(std::string& line) {
  if (!read_line_from(stream_, line)) return false;
  line = decode_text(line, encoding_);
  return true;
}

}  // namespace qv
