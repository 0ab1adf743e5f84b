// The keyboard of batch mode: keys and lines read from a C stream, standard input by default.
#pragma once

#include <cstdio>
#include <string>

#include "io/keyboard.h"

namespace qv {

class StdinKeyboard : public Keyboard {
 public:
  explicit StdinKeyboard(std::FILE* stream = stdin) : stream_(stream) {}
  // One byte as a one-character text.
  bool read_char(std::string& key) override;
  // The bytes up to the next line end, without it (a CR before the LF is dropped too). A last
  // line without a line end counts; nothing left to read does not.
  bool read_line(std::string& line) override;

 private:
  std::FILE* stream_;
};

}  // namespace qv
