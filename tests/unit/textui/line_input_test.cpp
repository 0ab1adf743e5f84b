/*
 * Tests read_line_in_window, which reads one line from scripted keys into a field that starts at
 * the current window's cursor. It echoes the text in that field and returns it on Enter, or
 * nullopt on Escape or when the keys run out. question_window builds the framed window the checks
 * read from, and inside_text gives its one inside row.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_keys.h"
#include "textui/widget_colour.h"
#include "textui/widget_line_input.h"

namespace qv {
namespace {

using test::ScriptedKeys;

// A question window of the size the file commands use: 3 x 30, framed, inside 1 x 28.
TextScreen question_window() {
  TextScreen s;
  s.create(82, 0x0E, 0x0E, "Filename", 4, 3, 3, 30);
  return s;
}

// The window is placed at row 4, column 3, so its frame puts the inside on screen row 5 from
// column 4, 28 cells wide.
std::string inside_text(const TextScreen& s) { return s.screen_row_text(5).substr(4, 28); }

TEST(LineInput, EnterReturnsTheEchoedLine) {
  TextScreen s = question_window();
  ScriptedKeys keys;
  keys.type("abc.sm").press(key::enter);
  EXPECT_EQ(read_line_in_window(s, keys), "abc.sm");
  // The echo is padded with blanks to the width of the inside, 6 + 22 = 28.
  EXPECT_EQ(inside_text(s), "abc.sm" + std::string(22, ' '));
}

TEST(LineInput, EscapeOrEndOfKeysFails) {
  TextScreen s = question_window();
  ScriptedKeys escaped;
  // Keys after Escape are never used, so the Enter that follows does not rescue the line.
  escaped.type("abc").press(key::escape).type("x").press(key::enter);
  EXPECT_EQ(read_line_in_window(s, escaped), std::nullopt);
  ScriptedKeys ran_out;
  ran_out.type("abc");
  EXPECT_EQ(read_line_in_window(s, ran_out), std::nullopt);
}

TEST(LineInput, EditingKeys) {
  struct Case {
    const char* name;
    ScriptedKeys keys;
    std::string expected;
  };
  // Backspace at the start and right at the end do nothing; keys with no editing meaning are
  // ignored.
  Case cases[] = {
      {"backspace", ScriptedKeys().type("abx").press(key::backspace).type("c"), "abc"},
      {"backspace at start", ScriptedKeys().press(key::backspace).type("a"), "a"},
      {"left then insert", ScriptedKeys().type("ac").special(key::left).type("b"), "abc"},
      {"home and end",
       ScriptedKeys().type("b").special(key::home).type("a").special(key::end).type("c"), "abc"},
      {"delete under cursor",
       ScriptedKeys().type("axbc").special(key::home).special(key::right).special(key::del), "abc"},
      {"right stops at end", ScriptedKeys().type("ab").special(key::right).type("c"), "abc"},
      {"other keys ignored",
       ScriptedKeys().type("a").special(key::up).special(key::f1).press(key::tab).type("b"), "ab"},
      {"code page 437 kept", ScriptedKeys().press(0xE3).type("r"), "\xE3r"},
  };
  for (Case& c : cases) {
    TextScreen s = question_window();
    c.keys.press(key::enter);
    EXPECT_EQ(read_line_in_window(s, c.keys), c.expected) << c.name;
  }
}

TEST(LineInput, StartsAtTheCursorAndScrollsALongLine) {
  TextScreen s;
  s.create(3, 0x07, 0, "", 10, 0, 2, 10);
  s.field_text(0, 0, 10, "Name: old");
  // The field starts at the cursor after "Name: " and runs to the window's edge, leaving 4 cells.
  s.set_cursor(0, 6);
  ScriptedKeys keys;
  keys.type("abcdefg");
  // The four cells after "Name: " show the end of the line and leave room for the cursor.
  keys.press(key::enter);
  EXPECT_EQ(read_line_in_window(s, keys), "abcdefg");
  // Seven characters do not fit in 4 cells, so the last three, "efg", are shown and the fourth
  // cell is left for the cursor.
  EXPECT_EQ(s.screen_row_text(10).substr(0, 10), "Name: efg ");
  int r = 0, c = 0;
  ASSERT_TRUE(s.screen_cursor(r, c));
  // The cursor ends in the last cell of the field, just after the "g".
  EXPECT_EQ(c, 9);
}

}  // namespace
}  // namespace qv
