// How the terminal front end translates between the PC world and the terminal's: keys the
// terminal reports become PC key codes, PC text attributes become terminal colours. Pure
// functions, so they are tested without a terminal.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

// The PC codes of a typed character (Unicode, as the terminal delivers it): its code page 437
// code, with Backspace (DEL on most terminals) as 8. Nothing for a character code page 437
// lacks.
std::vector<int> pc_codes_for_char(char32_t typed);

// The PC codes of a function key the terminal library reports by its name (curses keyname():
// "KEY_UP", "KEY_F(13)", "kLFT5" for Ctrl+Left, ...): 0 and the scan code for extended keys.
// Nothing for a key the PC keyboard has no code for.
std::vector<int> pc_codes_for_key_name(std::string_view name);

// How a code page 437 character is drawn where the terminal cannot show Unicode (a locale
// that is not UTF-8): a piece of the terminal's own line-drawing set where there is one,
// otherwise an ASCII stand-in.
// clang-format off
enum class LineGlyph {
  none, hline, vline, ulcorner, urcorner, llcorner, lrcorner, ltee, rtee, ttee, btee, plus,
  board, block, degree, plminus, lequal, gequal, pi, bullet, uarrow, darrow, larrow, rarrow,
  diamond
};
// clang-format on
struct AsciiGlyph {
  char stand_in = '?';
  LineGlyph line = LineGlyph::none;
};
AsciiGlyph ascii_glyph(std::uint8_t ch);

// A PC attribute as terminal colours: colour numbers in curses order (0 black, 1 red, 2 green,
// 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8-15 their bright forms).
struct TerminalColours {
  int foreground = 7;
  int background = 0;
  bool bold = false;   // the intensity bit, on a terminal without bright colours
  bool blink = false;  // bit 7
};
// `sixteen_colours` says whether the terminal has bright foregrounds of its own.
TerminalColours terminal_colours(std::uint8_t attr, bool sixteen_colours);

}  // namespace qv
