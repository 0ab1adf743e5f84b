// A keyboard for tests: hands out a fixed script of PC key codes, then -1.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "textui/key_source.h"

namespace qv::test {

class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::vector<int> codes) : codes_(std::move(codes)) {}

  // Typed characters, one code each.
  ScriptedKeys& type(std::string_view text) {
    for (unsigned char c : text) codes_.push_back(c);
    return *this;
  }
  ScriptedKeys& press(int code) {
    codes_.push_back(code);
    return *this;
  }
  // An extended key: 0 and its scan code.
  ScriptedKeys& special(int scan_code) {
    codes_.push_back(key::extended);
    codes_.push_back(scan_code);
    return *this;
  }

  int read_code() override { return next_ < codes_.size() ? codes_[next_++] : -1; }
  bool exhausted() const { return next_ >= codes_.size(); }

 private:
  std::vector<int> codes_;
  std::size_t next_ = 0;
};

}  // namespace qv::test
