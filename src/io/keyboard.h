// The keyboard as readchar and readline see it.
#pragma once

#include <string>

namespace qv {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key as a one-character text; false when no key can be read (input closed).
  virtual bool read_char(std::string& key) = 0;
  // One line without its line end; false when no line can be read.
  virtual bool read_line(std::string& line) = 0;
};

}  // namespace qv
