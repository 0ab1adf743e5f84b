/*
 * Tests a framed text window driven through one shared screen. WindowOutput writes into it,
 * wrapping at the right edge and scrolling at the bottom. WindowKeyboard reads scripted keys and
 * echoes typed lines where the output left off, so the cursor carries over between writes and
 * reads.
 */
#include <gtest/gtest.h>

#include "shell/interactive_window_output.h"
#include "shell/window_keyboard.h"
#include "support/scripted_keys.h"

namespace qv::test {
namespace {

// A framed window of 3 rows x 10 columns inside, at the screen's top left corner.
class WindowIoTest : public ::testing::Test {
 protected:
  void SetUp() override { screen.create(3, 0x1E, 0x1B, "", 0, 0, 5, 12); }
  // Row row+1 and columns 1 to 10 skip the frame, so inside(0) is the first row of text.
  std::string inside(int row) const { return screen.screen_row_text(row + 1).substr(1, 10); }

  TextScreen screen;
  WindowOutput out{screen};
};

TEST_F(WindowIoTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  out.write("abc\n0123456789");
  EXPECT_EQ(inside(0), "abc       ");
  EXPECT_EQ(inside(1), "0123456789");
  out.write("X\tY\n");  // the line end on the last row scrolls
  // A full ten-character row adds no blank line. X wraps onto the last row, and the line end there
  // scrolls "abc" out.
  EXPECT_EQ(inside(0), "0123456789");
  EXPECT_EQ(inside(1), "X Y       ");
  EXPECT_EQ(inside(2), "          ");
  out.write("last");
  EXPECT_EQ(inside(0), "0123456789");
  EXPECT_EQ(inside(1), "X Y       ");
  EXPECT_EQ(inside(2), "last      ");
  EXPECT_EQ(screen.screen_cell(3, 1).attr, 0x1E);
  EXPECT_EQ(screen.screen_cell(0, 0).ch, 0xDA);  // the frame stays
}

TEST_F(WindowIoTest, ClearingTheWindowStartsTheTextAtTheTopAgain) {
  out.write("one\ntwo\nthree");
  screen.clear();
  out.write("new");
  EXPECT_EQ(inside(0), "new       ");
  EXPECT_EQ(inside(2), "          ");
}

TEST_F(WindowIoTest, KeyboardReadsCodesAndLinesTypedInTheWindow) {
  ScriptedKeys keys;
  keys.type("a").special(72).type("hi").press(key::backspace).type("o").press(key::enter);
  keys.type("x").press(key::escape);
  WindowKeyboard keyboard(screen, keys, out);
  std::string key;
  ASSERT_TRUE(keyboard.read_char(key));
  EXPECT_EQ(key, "a");
  // special(72) comes as two reads: a zero byte, then 'H'.
  ASSERT_TRUE(keyboard.read_char(key));
  EXPECT_EQ(key, std::string(1, '\0'));
  ASSERT_TRUE(keyboard.read_char(key));
  EXPECT_EQ(key, "H");

  out.write("? ");
  std::string line;
  ASSERT_TRUE(keyboard.read_line(line));
  // Backspace removed the i of "hi" before o was typed.
  EXPECT_EQ(line, "ho");
  EXPECT_EQ(inside(0), "? ho      ");
  out.write("next");
  // The enter that ended the line moved output to the next row.
  EXPECT_EQ(inside(1), "next      ");
  EXPECT_FALSE(keyboard.read_line(line));  // escape
  EXPECT_FALSE(keyboard.read_char(key));   // no keys left
}

}  // namespace
}  // namespace qv::test
