#include "terminal/terminal_mapping.h"

#include <charconv>

#include "io/cp437.h"
#include "textui/key_source.h"

namespace qv {

namespace {

struct NamedKey {
  std::string_view name;
  int scan;
};

// Shifted navigation keys give the same scan codes as plain ones on the PC.
// clang-format off
constexpr NamedKey named_keys[] = {
    {"KEY_UP", key::up},          {"KEY_SR", key::up},
    {"KEY_DOWN", key::down},      {"KEY_SF", key::down},
    {"KEY_LEFT", key::left},      {"KEY_SLEFT", key::left},
    {"KEY_RIGHT", key::right},    {"KEY_SRIGHT", key::right},
    {"KEY_HOME", key::home},      {"KEY_SHOME", key::home},
    {"KEY_A1", key::home},        {"KEY_FIND", key::home},
    {"KEY_END", key::end},        {"KEY_SEND", key::end},
    {"KEY_C1", key::end},         {"KEY_SELECT", key::end},
    {"KEY_PPAGE", key::pgup},     {"KEY_SPREVIOUS", key::pgup},
    {"KEY_A3", key::pgup},        {"KEY_NPAGE", key::pgdn},
    {"KEY_SNEXT", key::pgdn},     {"KEY_C3", key::pgdn},
    {"KEY_IC", key::ins},         {"KEY_SIC", key::ins},
    {"KEY_DC", key::del},         {"KEY_SDC", key::del},
    {"KEY_BTAB", key::shift_tab}, {"kLFT5", key::ctrl_left},
    {"kRIT5", key::ctrl_right},   {"kHOM5", key::ctrl_home},
    {"kEND5", key::ctrl_end},     {"kPRV5", key::ctrl_pgup},
    {"kNXT5", key::ctrl_pgdn},    {"kUP5", 141},  // Ctrl+Up
    {"kDN5", 145},                                 // Ctrl+Down
    {"kIC5", 146},                                 // Ctrl+Ins
    {"kDC5", 147},                                 // Ctrl+Del
};
// clang-format on

// Terminals number shifted and controlled function keys on from F12: xterm sends Shift+F1 as
// F13, Ctrl+F1 as F25, Alt+F1 as F49.
int scan_of_function_key(int n) {
  if (n >= 1 && n <= 10) return key::f1 - 1 + n;
  if (n == 11 || n == 12) return 133 + n - 11;
  if (n >= 13 && n <= 22) return 84 + n - 13;  // Shift+F1 to F10
  if (n == 23 || n == 24) return 135 + n - 23;
  if (n >= 25 && n <= 34) return 94 + n - 25;  // Ctrl+F1 to F10
  if (n == 35 || n == 36) return 137 + n - 35;
  if (n >= 49 && n <= 58) return 104 + n - 49;  // Alt+F1 to F10
  if (n == 59 || n == 60) return 139 + n - 59;
  return -1;
}

// "KEY_F(13)" gives 13; -1 for any other name.
int function_key_number(std::string_view name) {
  constexpr std::string_view prefix = "KEY_F(";
  if (!name.starts_with(prefix) || !name.ends_with(")")) return -1;
  std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
  int n = -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  return n;
}

// PC palette order (black, blue, green, cyan, red, magenta, brown, light grey) in curses order.
constexpr int curses_colour_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// ASCII look-alikes of the upper half, for characters the line-drawing set lacks: letters
// without their accents, Greek letters by their Latin kin.
constexpr std::string_view upper_half_stand_ins =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--//!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFTOd8fen"   // 0xE0
    "=+><()/~o..vn2* ";  // 0xF0

LineGlyph line_glyph_of(std::uint8_t ch) {
  using enum LineGlyph;
  // clang-format off
  switch (ch) {
    case 0xC4: case 0xCD: return hline;
    case 0xB3: case 0xBA: return vline;
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ulcorner;
    case 0xBF: case 0xBB: case 0xB7: case 0xB8: return urcorner;
    case 0xC0: case 0xC8: case 0xD3: case 0xD4: return llcorner;
    case 0xD9: case 0xBC: case 0xBD: case 0xBE: return lrcorner;
    case 0xC3: case 0xC6: case 0xC7: case 0xCC: return ltee;
    case 0xB4: case 0xB5: case 0xB6: case 0xB9: return rtee;
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return ttee;
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return btee;
    case 0xC5: case 0xCE: case 0xD7: case 0xD8: return plus;
    case 0xB0: case 0xB1: case 0xB2: return board;
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: return block;
    case 0xF8: return degree;
    case 0xF1: return plminus;
    case 0xF3: return lequal;
    case 0xF2: return gequal;
    case 0xE3: return pi;
    case 0x07: case 0xF9: case 0xFA: case 0xFE: return bullet;
    case 0x18: return uarrow;
    case 0x19: return darrow;
    case 0x1B: return larrow;
    case 0x1A: return rarrow;
    case 0x04: return diamond;
    default: return none;
  }
  // clang-format on
}

}  // namespace

AsciiGlyph ascii_glyph(std::uint8_t ch) {
  AsciiGlyph glyph;
  glyph.line = line_glyph_of(ch);
  if (ch == 0) {
    glyph.stand_in = ' ';
  } else if (ch >= 0x20 && ch < 0x7F) {
    glyph.stand_in = static_cast<char>(ch);
  } else if (ch >= 0x80) {
    glyph.stand_in = upper_half_stand_ins[ch - 0x80u];
  }
  return glyph;
}

std::vector<int> pc_codes_for_char(char32_t typed) {
  if (typed == 0x7F) return {key::backspace};
  // NUL (Ctrl+Space) would read as the start of an extended key.
  if (typed == 0) return {};
  if (typed < 0x80) return {static_cast<int>(typed)};
  if (auto ch = unicode_to_cp437(typed)) return {*ch};
  return {};
}

std::vector<int> pc_codes_for_key_name(std::string_view name) {
  if (name == "KEY_ENTER") return {key::enter};
  if (name == "KEY_BACKSPACE") return {key::backspace};
  for (const NamedKey& k : named_keys)
    if (k.name == name) return {key::extended, k.scan};
  int scan = scan_of_function_key(function_key_number(name));
  if (scan >= 0) return {key::extended, scan};
  return {};
}

TerminalColours terminal_colours(std::uint8_t attr, bool sixteen_colours) {
  TerminalColours colours;
  bool intense = (attr & 0x08) != 0;
  colours.foreground = curses_colour_of_pc[attr & 0x07] + (intense && sixteen_colours ? 8 : 0);
  colours.background = curses_colour_of_pc[(attr >> 4) & 0x07];
  colours.bold = intense && !sixteen_colours;
  colours.blink = (attr & 0x80) != 0;
  return colours;
}

}  // namespace qv
