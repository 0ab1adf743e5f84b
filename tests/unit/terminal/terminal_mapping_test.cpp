/*
 * Checks the pure mappings between a terminal and the PC-style key and screen model. Typed
 * characters and curses key names become lists of PC key codes: an extended key is 0 followed by
 * its scan code, and a key with no code gives an empty list. PC attributes become curses colours.
 * Code page 437 codes become line-set glyphs or ASCII characters, and cp437 maps to Unicode and
 * back.
 */
#include "terminal/terminal_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "io/cp437.h"
#include "textui/key_source.h"

namespace qv {
namespace {

using Codes = std::vector<int>;

// Control characters keep their own codes, and both DEL and backspace give key::backspace. Other
// characters give their cp437 code. NUL and characters without a code give nothing; U+263A is one
// of these, even though cp437_to_unicode(0x01) yields it.
TEST(TerminalKeys, TypedCharacters) {
  struct Case {
    char32_t typed;
    Codes codes;
  };
  // clang-format off
  const Case cases[] = {
      {U'a', {'a'}},           {U'\r', {key::enter}},     {U'\x1b', {key::escape}},
      {U'\t', {key::tab}},     {U'\x7f', {key::backspace}}, {U'\b', {key::backspace}},
      {U'\x01', {1}},          {U'\x1a', {26}},           {U'\u03C0', {0xE3}},
      {U'\u221A', {0xFB}},     {U'\u00E9', {0x82}},       {U'\u2500', {0xC4}},
      {U'\u03B2', {0xE1}},     {U'\u263A', {}},           {U'\u20AC', {}},
      {U'\0', {}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(pc_codes_for_char(c.typed), c.codes) << static_cast<unsigned>(c.typed);
}

// The F keys fall in runs whose ends are pinned here: F(1)–F(10) at 59–68, F(13)–F(22) at 84–93
// and F(25)–F(34) at 94–103, while F(11) gives 133. Shift-Left loses its shift. Malformed or
// out-of-range names give nothing.
TEST(TerminalKeys, FunctionKeysByName) {
  struct Case {
    const char* name;
    Codes codes;
  };
  // clang-format off
  const Case cases[] = {
      {"KEY_UP", {0, key::up}},          {"KEY_DOWN", {0, key::down}},
      {"KEY_LEFT", {0, key::left}},      {"KEY_RIGHT", {0, key::right}},
      {"KEY_HOME", {0, key::home}},      {"KEY_END", {0, key::end}},
      {"KEY_PPAGE", {0, key::pgup}},     {"KEY_NPAGE", {0, key::pgdn}},
      {"KEY_IC", {0, key::ins}},         {"KEY_DC", {0, key::del}},
      {"KEY_BTAB", {0, key::shift_tab}}, {"KEY_SLEFT", {0, key::left}},
      {"kLFT5", {0, key::ctrl_left}},    {"kRIT5", {0, key::ctrl_right}},
      {"kHOM5", {0, key::ctrl_home}},    {"kEND5", {0, key::ctrl_end}},
      {"kPRV5", {0, key::ctrl_pgup}},    {"kNXT5", {0, key::ctrl_pgdn}},
      {"KEY_F(1)", {0, 59}},             {"KEY_F(10)", {0, 68}},
      {"KEY_F(13)", {0, 84}},            {"KEY_F(22)", {0, 93}},
      {"KEY_F(25)", {0, 94}},            {"KEY_F(34)", {0, 103}},
      {"KEY_F(11)", {0, 133}},           {"KEY_ENTER", {key::enter}},
      {"KEY_BACKSPACE", {key::backspace}},
      {"KEY_F(0)", {}},                  {"KEY_F(40)", {}},
      {"KEY_F(1", {}},                   {"KEY_F(1x)", {}},
      {"KEY_MOUSE", {}},                 {"kLFT3", {}},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(pc_codes_for_key_name(c.name), c.codes) << c.name;
}

// 0x1E is background 1 and foreground 0xE = 8 + 6. Curses swaps red and blue against the PC order,
// so 6 becomes 3 and 1 becomes 4. With true, the intensity adds 8 to the colour; with false it
// becomes bold. In 0xB4 the background's top bit means blink, which leaves 3, and 3 becomes 6.
TEST(TerminalColours, PcPaletteInCursesOrder) {
  // Yellow on blue: PC brown (6) with intensity on PC blue (1).
  TerminalColours rich = terminal_colours(0x1E, true);
  EXPECT_EQ(rich.foreground, 3 + 8);
  EXPECT_EQ(rich.background, 4);
  EXPECT_FALSE(rich.bold);
  TerminalColours plain = terminal_colours(0x1E, false);
  EXPECT_EQ(plain.foreground, 3);
  EXPECT_TRUE(plain.bold);
  TerminalColours red_on_cyan = terminal_colours(0xB4, true);
  EXPECT_EQ(red_on_cyan.foreground, 1);
  EXPECT_EQ(red_on_cyan.background, 6);
  EXPECT_TRUE(red_on_cyan.blink);
  EXPECT_EQ(terminal_colours(0x07, true).foreground, 7);
  EXPECT_EQ(terminal_colours(0x07, true).background, 0);
}

// Double lines share the single-line glyph but keep their own character, as 0xCD gives hline and
// '='. Code 0 gives a space, and a code with neither a glyph nor a letter gives '?'.
TEST(TerminalGlyphs, WithoutUnicodeLinesUseTheLineSetAndTheRestAStandIn) {
  struct Case {
    std::uint8_t ch;
    LineGlyph line;
    char stand_in;
  };
  const Case cases[] = {
      {0xDA, LineGlyph::ulcorner, '+'}, {0xBF, LineGlyph::urcorner, '+'},
      {0xC0, LineGlyph::llcorner, '+'}, {0xD9, LineGlyph::lrcorner, '+'},
      {0xC4, LineGlyph::hline, '-'},    {0xB3, LineGlyph::vline, '|'},
      {0xCD, LineGlyph::hline, '='},    {0xB1, LineGlyph::board, '#'},
      {0xE3, LineGlyph::pi, 'p'},       {0xF8, LineGlyph::degree, 'o'},
      {'A', LineGlyph::none, 'A'},      {0, LineGlyph::none, ' '},
      {0x82, LineGlyph::none, 'e'},     {0xFB, LineGlyph::none, 'v'},
      {0xFD, LineGlyph::none, '2'},     {0x01, LineGlyph::none, '?'},
  };
  for (const Case& c : cases) {
    AsciiGlyph glyph = ascii_glyph(c.ch);
    EXPECT_EQ(glyph.line, c.line) << int{c.ch};
    EXPECT_EQ(glyph.stand_in, c.stand_in) << int{c.ch};
  }
}

// Only upper-half codes are checked for a way back; plain ASCII such as 'A' gets nullopt.
TEST(Cp437, GlyphsAndTheirWayBack) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');
  EXPECT_EQ(cp437_to_unicode('A'), U'A');
  EXPECT_EQ(cp437_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'\u2302');
  EXPECT_EQ(cp437_to_unicode(0xDA), U'\u250C');
  EXPECT_EQ(cp437_to_unicode(0xE3), U'\u03C0');
  EXPECT_EQ(cp437_to_unicode(0xF4), U'\u2320');
  EXPECT_EQ(cp437_to_unicode(0xFF), U'\u00A0');
  // Every upper-half glyph finds its own code again.
  for (int ch = 0x80; ch <= 0xFF; ++ch)
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(ch))), ch) << ch;
  EXPECT_EQ(unicode_to_cp437(U'A'), std::nullopt);
}

}  // namespace
}  // namespace qv
