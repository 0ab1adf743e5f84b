#include <gtest/gtest.h>

#include "support/scripted_keys.h"
#include "textui/widget_colour.h"

namespace qv {
namespace {

using test::ScriptedKeys;

// The Input window as the shell lays it out, with the menu line below it in z-order.
TextScreen input_window() {
  TextScreen s;
  s.create(1, 0x70, 0, "", 0, 0, 1, 80);
  s.create(2, 0x1E, 0x1F, " Input ", 1, 0, 9, 80);
  return s;
}

TEST(ColourChoice, ArrowsAndEnterApplyTheTextAttribute) {
  TextScreen s = input_window();
  ScriptedKeys keys;
  // From 0x1E: two backgrounds down and three foregrounds left gives 0x3B.
  keys.special(key::down)
      .special(key::down)
      .special(key::left)
      .special(key::left)
      .special(key::left)
      .press(key::enter);
  choose_colour(s, keys, ColourTarget::text);
  EXPECT_EQ(s.current(), 2);
  EXPECT_EQ(s.text_attr(), 0x3B);
  EXPECT_EQ(s.frame_attr(), 0x1F);
  EXPECT_EQ(s.screen_cell(5, 40), (Cell{' ', 0x3B}));
  EXPECT_EQ(s.screen_cell(1, 0).attr, 0x1F);
  EXPECT_FALSE(s.exists(90));
}

TEST(ColourChoice, FrameTargetRecoloursOnlyTheFrame) {
  TextScreen s = input_window();
  ScriptedKeys keys;
  keys.special(key::up).press(key::enter);
  choose_colour(s, keys, ColourTarget::frame);
  EXPECT_EQ(s.frame_attr(), 0x0F);
  EXPECT_EQ(s.screen_cell(1, 0).attr, 0x0F);
  EXPECT_EQ(s.text_attr(), 0x1E);
}

TEST(ColourChoice, EscapeKeepsTheAttributeAndRestoresTheScreen) {
  TextScreen s = input_window();
  std::string before = s.screen_row_text(5);
  ScriptedKeys keys;
  keys.special(key::down).special(key::right).press(key::escape);
  choose_colour(s, keys, ColourTarget::text);
  EXPECT_EQ(s.current(), 2);
  EXPECT_EQ(s.text_attr(), 0x1E);
  EXPECT_EQ(s.screen_row_text(5), before);
  EXPECT_EQ(s.screen_cell(5, 40).attr, 0x1E);
}

TEST(ColourChoice, MovesStopAtTheEdgesOfTheTable) {
  TextScreen s = input_window();
  ScriptedKeys keys;
  for (int i = 0; i < 10; ++i) keys.special(key::down).special(key::right);
  keys.press(key::enter);
  choose_colour(s, keys, ColourTarget::text);
  EXPECT_EQ(s.text_attr(), 0x7F);
}

TEST(ColourChoice, ShowsEveryCombinationWithTheCurrentOneMarked) {
  TextScreen s = input_window();
  s.create(90, 0x07, 0, "", 24, 0, 1, 80);  // a caller's window with the picker's first number
  s.select(2);
  // Copies the screen while the picker waits for its first key, then ends the input.
  TextScreen shown = s;
  struct Snapshot : KeySource {
    TextScreen& screen;
    TextScreen& copy;
    Snapshot(TextScreen& s, TextScreen& c) : screen(s), copy(c) {}
    int read_code() override {
      copy = screen;
      return -1;
    }
  } snapshot(s, shown);
  choose_colour(s, snapshot, ColourTarget::text);
  EXPECT_TRUE(s.exists(90));  // not replaced by the picker
  EXPECT_EQ(s.current(), 2);
  int picker = shown.current();
  EXPECT_NE(picker, 90);
  EXPECT_NE(picker, 2);
  // Each background is a row of the 16 foregrounds; find the marked sample of 0x1E.
  int marked = 0;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      Cell c = shown.cell(bg, fg * 3 + 1);
      EXPECT_EQ(c.attr, bg << 4 | fg);
      if (shown.cell(bg, fg * 3).ch == '[') {
        ++marked;
        EXPECT_EQ(c.attr, 0x1E);
      }
    }
  EXPECT_EQ(marked, 1);
}

}  // namespace
}  // namespace qv
