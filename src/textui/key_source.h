// Keys as the interface reads them: PC key codes, one byte at a time. An ordinary key is its
// code page 437 code; an extended key (arrows, function keys, ...) arrives as 0 followed by
// its scan code.
#pragma once

namespace qv {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next code (0-255). -1 when no key can ever come again (input closed, or a
  // scripted test has run out of keys); readers treat it as escape.
  virtual int read_code() = 0;
};

// PC codes the widgets and the menu engine share.
namespace key {
inline constexpr int extended = 0;
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int ctrl_backspace = 127;
// Scan codes that follow `extended`.
inline constexpr int f1 = 59;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pgup = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pgdn = 81;
inline constexpr int ins = 82;
inline constexpr int del = 83;
inline constexpr int shift_tab = 15;
inline constexpr int ctrl_left = 115;
inline constexpr int ctrl_right = 116;
inline constexpr int ctrl_end = 117;
inline constexpr int ctrl_pgdn = 118;
inline constexpr int ctrl_home = 119;
inline constexpr int ctrl_pgup = 132;
}  // namespace key

}  // namespace qv
