/*
 * Drives view_text, the scrolling text viewer, over a small framed window with scripted keys, then
 * checks what the window shows once viewing ends. Tests queue keys that usually end with escape
 * and read the inside rows back from the screen. The exhausted() checks tell whether the viewer
 * read exactly the queued keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_keys.h"
#include "textui/widget_colour.h"
#include "textui/widget_viewer.h"

namespace qv {
namespace {

using test::ScriptedKeys;

// A window with an inside of 3 rows x 10 columns at screen row 1, column 1.
TextScreen small_window() {
  TextScreen s;
  // The window is framed, 5 by 12 at the corner, leaving a 3 by 10 inside at row 1, column 1; the
  // text attribute is 0x1F and the frame is 0x1E.
  s.create(14, 0x1F, 0x1E, " Help ", 0, 0, 5, 12);
  return s;
}

std::string shown(const TextScreen& s, int inner_row) {
  // Inside row r is screen row r + 1, and its ten columns start at screen column 1.
  return s.screen_row_text(inner_row + 1).substr(1, 10);
}

std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Shows `text`, presses the keys, then leaves with escape and reports the first row shown.
std::string first_row_after(std::string_view text, ScriptedKeys keys) {
  TextScreen s = small_window();
  // Escape is queued after the test's keys so the viewer leaves once it has used them.
  keys.press(key::escape);
  view_text(s, keys, text);
  EXPECT_TRUE(keys.exhausted());
  return shown(s, 0);
}

TEST(Viewer, ShowsTheStartAndLeavesOnEscape) {
  TextScreen s = small_window();
  ScriptedKeys keys;
  keys.press(key::escape).type("not read");
  // Viewing stops at escape and leaves the typed text unread; "\r\n" ends a line just as "\n"
  // does.
  view_text(s, keys, "one\r\ntwo\tx\n");
  EXPECT_EQ(shown(s, 0), "one       ");
  EXPECT_EQ(shown(s, 1), "two     x ");  // the tab reaches column 8
  EXPECT_EQ(shown(s, 2), std::string(10, ' '));
  EXPECT_FALSE(keys.exhausted());
}

TEST(Viewer, VerticalScrolling) {
  std::string text = numbered_lines(10);  // the last page starts at line 8
  struct Case {
    const char* name;
    ScriptedKeys keys;
    const char* top;
  };
  Case cases[] = {
      {"down", ScriptedKeys().special(key::down), "line 2    "},
      {"up stops at the top", ScriptedKeys().special(key::up), "line 1    "},
      {"page down", ScriptedKeys().special(key::pgdn), "line 4    "},
      {"page down stops at the last page",
       ScriptedKeys().special(key::pgdn).special(key::pgdn).special(key::pgdn), "line 8    "},
      {"page up", ScriptedKeys().special(key::ctrl_end).special(key::pgup), "line 5    "},
      {"end", ScriptedKeys().special(key::end), "line 8    "},
      {"ctrl-end then home", ScriptedKeys().special(key::ctrl_end).special(key::home),
       "line 1    "},
      {"ctrl-home", ScriptedKeys().special(key::down).special(key::ctrl_home), "line 1    "},
      {"ordinary keys do nothing", ScriptedKeys().type("x").press(key::enter), "line 1    "},
  };
  for (Case& c : cases) EXPECT_EQ(first_row_after(text, std::move(c.keys)), c.top) << c.name;
}

TEST(Viewer, SidewaysScrollingStopsAtTheLongestLine) {
  // The longest line has 16 characters against 10 columns, so sideways scrolling stops at offset
  // 6.
  std::string text = "0123456789abcdef\nshort\n";
  EXPECT_EQ(first_row_after(text, ScriptedKeys().special(key::right).special(key::right)),
            "23456789ab");
  ScriptedKeys far;
  for (int i = 0; i < 20; ++i) far.special(key::right);
  EXPECT_EQ(first_row_after(text, std::move(far)), "6789abcdef");
  EXPECT_EQ(first_row_after(text, ScriptedKeys().special(key::right).special(key::left)),
            "0123456789");
}

TEST(Viewer, SearchFindsTheNextMatchCaseBlindAndHighlightsIt) {
  std::string text = numbered_lines(10) + "the END\n" + numbered_lines(3);
  TextScreen s = small_window();
  ScriptedKeys keys;
  // '/' opens the search, which takes the text up to enter and ignores case, so "end" matches
  // "END".
  keys.press('/').type("end").press(key::enter);
  std::uint8_t highlight = 0x79;  // 0x1F reversed, intensity kept
  keys.press(key::escape);
  view_text(s, keys, text);
  // Line 11 of 13 is the match; the last page starts at line 11 too.
  EXPECT_EQ(shown(s, 0), "the END   ");
  // Inside columns 4 to 6 hold "END", which is screen columns 5 to 7, and only those cells take
  // the highlight.
  EXPECT_EQ(s.screen_cell(1, 5).attr, highlight);
  EXPECT_EQ(s.screen_cell(1, 7).attr, highlight);
  EXPECT_EQ(s.screen_cell(1, 8).attr, 0x1F);
  EXPECT_EQ(s.screen_cell(1, 4).attr, 0x1F);
}

TEST(Viewer, SearchAgainMovesOnAndWrapsRound) {
  std::string text = numbered_lines(9);
  // An empty answer to F3 repeats the search after the match shown; a search from line 3
  // for the only "1" wraps round to line 1.
  EXPECT_EQ(first_row_after(text, ScriptedKeys().press('/').type("e 2").press(key::enter)),
            "line 2    ");
  EXPECT_EQ(first_row_after(text, ScriptedKeys()
                                      .press('/')
                                      .type("line")
                                      .press(key::enter)
                                      .special(key::f1 + 2)
                                      .press(key::enter)),
            "line 2    ");
  EXPECT_EQ(
      first_row_after(
          text, ScriptedKeys().special(key::down).special(key::down).press('/').type("1").press(
                    key::enter)),
      "line 1    ");
}

TEST(Viewer, NotFoundIsShownUntilTheNextKey) {
  TextScreen s = small_window();
  ScriptedKeys keys;
  keys.press('/').type("zz").press(key::enter).press(key::escape);
  view_text(s, keys, numbered_lines(5));
  EXPECT_EQ(shown(s, 2), "Not found:");
  EXPECT_EQ(shown(s, 0), "line 1    ");
}

TEST(Viewer, EscapeInTheSearchPromptKeepsViewing) {
  // Escape abandons the prompt without searching, and the later down key still scrolls by one
  // line.
  EXPECT_EQ(
      first_row_after(numbered_lines(10),
                      ScriptedKeys().press('/').type("9").press(key::escape).special(key::down)),
      "line 2    ");
}

}  // namespace
}  // namespace qv
