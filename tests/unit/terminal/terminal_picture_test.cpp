/*
 * Checks how graphics reach a terminal. The picture mode is chosen from the request, the
 * terminal's sixel answer, the locale and TERM. The tests also cover reading the terminal's
 * replies, centring a 4:3 picture in cells or in sixel pixels, scaling the canvas, and the block
 * glyphs and palette colours used on the terminal.
 */
#include "terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics_picture.h"

namespace qv {
namespace {

// An empty request takes sixel whenever the terminal answered with it. Otherwise a UTF-8 terminal
// gets quadrant blocks, or half blocks on the linux console, and the rest get ASCII. An explicit
// "sixel" is honoured even when the terminal gave no such answer.
TEST(TerminalPictureMode, ChosenFromTheVariableTheTerminalAndTheLocale) {
  struct Case {
    std::string_view requested;
    bool answers_sixel;
    bool utf8;
    std::string_view term;
    PictureMode mode;
  };
  const Case cases[] = {
      {"", true, true, "xterm-256color", PictureMode::sixel},
      {"", false, true, "tmux-256color", PictureMode::quadrant_blocks},
      {"", false, true, "linux", PictureMode::half_blocks},
      {"", false, false, "xterm", PictureMode::ascii},
      {"", true, false, "xterm", PictureMode::sixel},
      {"blocks", true, true, "xterm", PictureMode::quadrant_blocks},
      {"halfblocks", true, true, "xterm", PictureMode::half_blocks},
      {"ascii", true, true, "xterm", PictureMode::ascii},
      {"sixel", false, false, "tmux", PictureMode::sixel},
      // Blocks cannot be shown without a Unicode locale.
      {"blocks", false, false, "xterm", PictureMode::ascii},
      {"halfblocks", true, false, "xterm", PictureMode::ascii},
      // An unknown choice leaves it to the terminal.
      {"Sixel!", false, true, "xterm", PictureMode::quadrant_blocks},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_picture_mode(c.requested, c.answers_sixel, c.utf8, c.term), c.mode)
        << c.requested << " " << c.answers_sixel << c.utf8 << " " << c.term;
  }
}

TEST(TerminalPictureMode, TheTerminalIsAskedUnlessBlocksOrAsciiAreChosen) {
  EXPECT_TRUE(picture_mode_needs_query(""));
  EXPECT_TRUE(picture_mode_needs_query("sixel"));  // its placement needs the cell size
  EXPECT_TRUE(picture_mode_needs_query("other"));
  EXPECT_FALSE(picture_mode_needs_query("blocks"));
  EXPECT_FALSE(picture_mode_needs_query("halfblocks"));
  EXPECT_FALSE(picture_mode_needs_query("ascii"));
}

// A reply is complete once it holds an ESC [ ? ... c report anywhere in it. Sixel is read only
// from the parameters after the first, so 62;4 lists it and a lone ?4 does not.
TEST(TerminalReply, DeviceAttributesListingFourMeanSixel) {
  struct Case {
    std::string_view reply;
    bool complete;
    bool sixel;
  };
  const Case cases[] = {
      {"\x1b[?62;4;22c", true, true},
      {"\x1b[?1;2c", true, false},  // tmux without sixel
      {"\x1b[?64;1;2;6;9;15;18;21;22c", true, false},
      {"\x1b[?62;14c", true, false},
      {"\x1b[6;16;8t\x1b[?63;1;2;4;6c", true, true},
      {"ab\x1b[?65;4c", true, true},
      {"\x1b[?4c", true, false},  // 4 as the terminal's class, not an ability
      {"\x1b[?62;4", false, false},
      {"\x1b[6;16;8t", false, false},
      {"\x1b[62;4c", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    // Failure messages start after the escape byte. An empty reply is kept whole, because
    // substr(1) would throw on it.
    std::string shown(c.reply.substr(c.reply.empty() ? 0 : 1));
    EXPECT_EQ(reply_is_complete(c.reply), c.complete) << shown;
    EXPECT_EQ(reply_lists_sixel(c.reply), c.sixel) << shown;
  }
}

// Only a report whose first parameter is 6 counts, read as height then width, so 6;16;8 gives a
// cell 8 wide and 16 high. A report that is short or holds a zero gives 0 by 0.
TEST(TerminalReply, CellSizeComesFromTheWindowReport) {
  auto size = [](std::string_view reply) {
    CellSize cell = reply_cell_size(reply);
    return std::pair{cell.width, cell.height};
  };
  EXPECT_EQ(size("\x1b[6;16;8t\x1b[?62;4c"), (std::pair{8, 16}));
  EXPECT_EQ(size("\x1b[?62;4c"), (std::pair{0, 0}));
  EXPECT_EQ(size("\x1b[4;400;640t"), (std::pair{0, 0}));  // the window's size, not the cell's
  EXPECT_EQ(size("\x1b[6;0;8t"), (std::pair{0, 0}));
  EXPECT_EQ(size("\x1b[6;16t"), (std::pair{0, 0}));
}

// The fields are left, top, width and height, all in cells. The width is lines × 8 / 3, rounded:
// 25 lines give 66.67, so 67 columns, centred at (80 − 67) / 2 = 6. When the columns are the
// limit, 40 columns give 15 lines, placed at (50 − 15) / 2 = 17.
TEST(TerminalPlacement, BlocksFillTheLargest4By3AreaCentred) {
  struct Case {
    int columns;
    int lines;
    Placement place;
  };
  const Case cases[] = {
      {80, 25, {6, 0, 67, 25}},  {80, 24, {8, 0, 64, 24}}, {200, 50, {33, 0, 133, 50}},
      {40, 50, {0, 17, 40, 15}}, {8, 3, {0, 0, 8, 3}},     {0, 0, {}},
  };
  for (const Case& c : cases) {
    Placement p = block_placement(c.columns, c.lines);
    EXPECT_EQ(p, c.place) << c.columns << " x " << c.lines;
    EXPECT_LE(p.left + p.width, c.columns);
    EXPECT_LE(p.top + p.height, c.lines);
  }
}

// Here left and top are cells but width and height are pixels. With 8 by 16 cells, the 24 lines
// above the free last line give 384 pixels, so 512 wide, which is 64 cells and a left of 8. With
// 10 by 20 cells, 1180 pixels has no whole 4:3 width, so 1179 is used, giving 1572.
TEST(TerminalPlacement, SixelImageKeeps4By3AndTheLastLineFree) {
  EXPECT_EQ(sixel_placement(80, 25, {8, 16}), (Placement{8, 0, 512, 384}));
  EXPECT_EQ(sixel_placement(200, 60, {10, 20}), (Placement{21, 0, 1572, 1179}));
  EXPECT_EQ(sixel_placement(100, 70, {10, 20}), (Placement{0, 15, 1000, 750}));
  // Without the cell size the canvas keeps its own size at the top left.
  EXPECT_EQ(sixel_placement(80, 25, {}), (Placement{0, 0, kCanvasWidth, kCanvasHeight}));
}

// The canvas is filled with colour 1 and crossed by a one-pixel line of colour 14 at row 101; at()
// reads a row-major picture of the given width.
class ScaledPictureTest : public ::testing::Test {
 protected:
  ScaledPictureTest() {
    canvas.setbkcolor(1);
    canvas.setcolor(14);
    canvas.line(0, 101, 639, 101);  // one pixel high
  }
  static int at(const std::vector<unsigned char>& picture, int width, int x, int y) {
    return picture[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
  Canvas canvas;
};

// Halving folds rows 100 and 101 into row 50, and the line's colour wins there, so the thin line
// survives.
TEST_F(ScaledPictureTest, ThinLinesSurviveShrinking) {
  std::vector<unsigned char> half = scaled_picture(canvas, 320, 240);
  ASSERT_EQ(half.size(), 320u * 240u);
  EXPECT_EQ(at(half, 320, 0, 50), 14);
  EXPECT_EQ(at(half, 320, 319, 50), 14);
  EXPECT_EQ(at(half, 320, 0, 49), 1);  // the background shows its colour
  EXPECT_EQ(at(half, 320, 0, 51), 1);
}

// Doubling repeats each row, so row 101 becomes rows 202 and 203.
TEST_F(ScaledPictureTest, GrowingRepeatsPixels) {
  std::vector<unsigned char> twice = scaled_picture(canvas, 1280, 960);
  EXPECT_EQ(at(twice, 1280, 5, 202), 14);
  EXPECT_EQ(at(twice, 1280, 5, 203), 14);
  EXPECT_EQ(at(twice, 1280, 5, 201), 1);
  EXPECT_EQ(at(twice, 1280, 5, 204), 1);
}

TEST_F(ScaledPictureTest, AtTheCanvasSizeTheImageIsTheCanvasOwn) {
  EXPECT_EQ(scaled_sixel_image(canvas, kCanvasWidth, kCanvasHeight), sixel_image(canvas));
  EXPECT_NE(scaled_sixel_image(canvas, 320, 240), sixel_image(canvas));
  EXPECT_EQ(scaled_sixel_image(canvas, 0, 240), "");
}

// An upper half block gives '"' and a lower half ','; the full block and the quadrant mix U+259E
// give '#'.
TEST(TerminalBlocks, GlyphsAsCharactersAndAsciiStandIns) {
  struct Case {
    std::string_view glyph;
    char32_t character;
    char ascii;
  };
  const Case cases[] = {
      {" ", U' ', ' '},           {"\u2580", U'\u2580', '"'}, {"\u2584", U'\u2584', ','},
      {"\u2588", U'\u2588', '#'}, {"\u259E", U'\u259E', '#'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block_character(c.glyph), c.character) << c.glyph;
    EXPECT_EQ(ascii_block(c.glyph), c.ascii) << c.glyph;
  }
}

// On 256 colours the RGB goes to the cube index 16 + 36r + 6g + b, each channel at its nearest
// level. Brown 0xAA, 0x55, 0x00 gives levels 3, 1, 0, so 130. On 16 colours the PC order becomes
// ANSI order with brights at +8 (14 to 11). On 8 colours the bright bit drops (9 to 4).
TEST(TerminalBlocks, PaletteColoursOnTerminalsOf256And16And8Colours) {
  struct Case {
    int palette_index;
    int colours;
    int terminal_colour;
  };
  const Case cases[] = {
      {0, 256, 16}, {15, 256, 231}, {6, 256, 130},  // brown: 0xAA, 0x55, 0x00
      {9, 256, 63}, {1, 16, 4},     {6, 16, 3},    {9, 16, 12},
      {14, 16, 11}, {9, 8, 4},      {14, 8, 3},    {17, 16, 4},  // 17 wraps to blue
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminal_picture_colour(c.palette_index, c.colours), c.terminal_colour)
        << c.palette_index << " of " << c.colours;
  }
}

}  // namespace
}  // namespace qv
