// The keyboard of batch mode and the line console: keys and lines read from a C stream,
// standard input by default, in the encoding of the settings.
#pragma once

#include <cstdio>
#include <string>

#include "io/keyboard.h"
#include "io/text_encoding.h"

namespace qv {

class StdinKeyboard : public Keyboard {
 public:
  explicit StdinKeyboard(std::FILE* stream = stdin) : stream_(stream) {}
  // One character as a one-character text (a UTF-8 sequence is one character).
  bool read_char(std::string& key) override;
  // The bytes up to the next line end, without it (a CR before the LF is dropped too). A last
  // line without a line end counts; nothing left to read does not.
  bool read_line(std::string& line) override;
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }

 private:
  std::FILE* stream_;
  TextEncoding encoding_ = TextEncoding::cp437;
};

}  // namespace qv
