// Keys as the widgets see them: one PC key with its extended flag, read from a KeySource.
#pragma once

#include <cstdint>

#include "textui/key_source.h"

namespace qv {

struct WidgetKey {
  bool extended = false;  // code is a scan code
  int code = 0;
  // Escape, or the end of all input, which every widget treats as escape.
  bool is_escape() const { return !extended && code == key::escape; }
  bool is(int plain_code) const { return !extended && code == plain_code; }
  bool is_scan(int scan_code) const { return extended && code == scan_code; }
  // A character to insert: printable code page 437 (everything from the blank up but DEL).
  bool is_char() const { return !extended && code >= 0x20 && code != 0x7F && code <= 0xFF; }
};

inline WidgetKey read_widget_key(KeySource& keys) {
  int code = keys.read_code();
  if (code < 0) return {false, key::escape};
  if (code != key::extended) return {false, code};
  int scan = keys.read_code();
  if (scan < 0) return {false, key::escape};
  return {true, scan};
}

// Foreground and background swapped, intensity kept, blink dropped: the highlight of a text.
inline std::uint8_t reversed_attr(std::uint8_t attr) {
  return static_cast<std::uint8_t>(((attr & 0x07) << 4) | ((attr & 0x70) >> 4) | (attr & 0x08));
}

}  // namespace qv
