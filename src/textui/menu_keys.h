// Key names: the PC key codes of a KeySource turned into the names the menu engine acts on.
#pragma once

#include "textui/key_source.h"

namespace qv {

enum class KeyKind {
  cr,
  esc,
  break_,
  tab,
  btab,
  del,
  bdel,
  ctrlbdel,
  ins,
  end,
  home,
  fkey,
  up,
  down,
  left,
  right,
  ctrlleft,
  ctrlright,
  ctrlend,
  ctrlhome,
  pgup,
  pgdn,
  ctrlpgup,
  ctrlpgdn,
  char_,
  otherspec,
  // Not a key: the key source will never give one again.
  closed,
};

struct KeyName {
  KeyKind kind = KeyKind::otherspec;
  // N of fkey(N), C of char(C); 0 otherwise.
  int value = 0;
  bool operator==(const KeyName&) const = default;
};

// The name of an ordinary key code (not 0).
KeyName key_name(int code);
// The name of an extended key: 0 followed by `scan_code`.
KeyName extended_key_name(int scan_code);

// Waits for one key and names it; `closed` once the source has run dry.
KeyName readkey(KeySource& keys);

}  // namespace qv
