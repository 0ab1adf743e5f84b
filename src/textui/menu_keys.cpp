/*
 * Names PC key codes read from a KeySource. readkey reads one code and passes a nonzero code to
 * key_name. A 0 means one more read for the scan code, which extended_key_name names. A negative
 * result from either read gives closed, so a source that runs out halfway through an extended key
 * still ends the reader.
 */
#include "textui/menu_keys.h"

namespace qv {

namespace {

constexpr int kCtrlBreak = 3;  // Ctrl-C, the code Ctrl-Break gives too

}  // namespace

KeyName key_name(int code) {
  switch (code) {
    case key::enter: return {KeyKind::cr};
    case key::escape: return {KeyKind::esc};
    case kCtrlBreak: return {KeyKind::break_};
    case key::tab: return {KeyKind::tab};
    case key::backspace: return {KeyKind::bdel};
    case key::ctrl_backspace: return {KeyKind::ctrlbdel};
    // Every other code, printable or control, is a char_ carrying the code itself.
    default: return {KeyKind::char_, code};
  }
}

KeyName extended_key_name(int scan_code) {
  switch (scan_code) {
    case key::shift_tab: return {KeyKind::btab};
    case key::del: return {KeyKind::del};
    case key::ins: return {KeyKind::ins};
    case key::up: return {KeyKind::up};
    case key::down: return {KeyKind::down};
    case key::left: return {KeyKind::left};
    case key::right: return {KeyKind::right};
    case key::pgup: return {KeyKind::pgup};
    case key::pgdn: return {KeyKind::pgdn};
    case key::end: return {KeyKind::end};
    case key::home: return {KeyKind::home};
    case key::ctrl_left: return {KeyKind::ctrlleft};
    case key::ctrl_right: return {KeyKind::ctrlright};
    case key::ctrl_end: return {KeyKind::ctrlend};
    case key::ctrl_pgdn: return {KeyKind::ctrlpgdn};
    case key::ctrl_home: return {KeyKind::ctrlhome};
    case key::ctrl_pgup: return {KeyKind::ctrlpgup};
    default: break;
  }
  // F1-F10 give 1-10 (the range runs on to 69); shifted, control and alt F1-F10 give 11-30.
  if (scan_code >= 59 && scan_code <= 69) return {KeyKind::fkey, scan_code - 58};
  // Shifted F1 (84) gives 11 and scan code 103 gives 30; scan codes between the ranges that are
  // not named above, such as 70, end as otherspec.
  if (scan_code >= 84 && scan_code <= 103) return {KeyKind::fkey, scan_code - 73};
  return {KeyKind::otherspec};
}

KeyName readkey(KeySource& keys) {
  int code = keys.read_code();
  if (code < 0) return {KeyKind::closed};
  if (code != key::extended) return key_name(code);
  int scan_code = keys.read_code();
  if (scan_code < 0) return {KeyKind::closed};
  return extended_key_name(scan_code);
}

}  // namespace qv
