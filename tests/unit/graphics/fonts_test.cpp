/*
 * Checks the two kinds of text glyphs. The fixed 8 x 8 bitmap font covers printable ASCII, code
 * page 437 signs and box drawing. The stroked font is read from text records in Hershey form, and
 * numbered fonts are loaded from a font directory. Malformed or missing font text yields a partial
 * font or null rather than an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/canvas.h"
#include "graphics/font_8x8.h"
#include "graphics/font_hershey.h"
#include "io/channels.h"

namespace qv {
namespace {

// Draws a glyph as text, one line per row byte, with the most significant bit leftmost and '#' for
// a set bit; a row 0x44 becomes ".#...#..".
std::string picture(const Glyph8x8& g) {
  std::string s;
  for (std::uint8_t r : g) {
    for (int x = 0; x < 8; ++x) s += (r & (0x80 >> x)) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(Font8x8, PrintableCharactersHaveGlyphsAndBlanksDoNot) {
  EXPECT_EQ(picture(glyph_8x8('H')),
            ".#...#..\n.#...#..\n.#...#..\n.#####..\n.#...#..\n.#...#..\n.#...#..\n........\n");
  // The space glyph has every row empty.
  EXPECT_EQ(glyph_8x8(' '), Glyph8x8{});
  // Every printable ASCII character from '!' to '~' must have at least one set bit.
  for (int c = '!'; c <= '~'; ++c) {
    EXPECT_NE(glyph_8x8(static_cast<unsigned char>(c)), Glyph8x8{}) << static_cast<char>(c);
  }
  // Accented letters show their plain letter; the signs results use have their own glyphs.
  EXPECT_EQ(glyph_8x8(0x82), glyph_8x8('e'));
  EXPECT_NE(glyph_8x8(0xE3), glyph_8x8(' '));  // pi
  EXPECT_NE(glyph_8x8(0xFB), glyph_8x8(' '));  // square root
}

TEST(Font8x8, BoxDrawingLinesMeetTheCellEdges) {
  // Each row of the picture takes 9 characters with its newline, so offset 27 starts row 3, which
  // must be fully set.
  EXPECT_EQ(picture(glyph_8x8(0xC4)).substr(27, 9), "########\n");  // single horizontal
  for (int y = 0; y < 8; ++y) {
    // 0x10 lights column 3 alone and 0x28 lights columns 2 and 4 on every row, so the lines join
    // the cells above and below.
    EXPECT_EQ(glyph_8x8(0xB3)[static_cast<std::size_t>(y)], 0x10) << y;  // single vertical
    EXPECT_EQ(glyph_8x8(0xBA)[static_cast<std::size_t>(y)], 0x28) << y;  // double vertical
  }
  // The corner "┌" reaches right and down from the middle only.
  EXPECT_EQ(picture(glyph_8x8(0xDA)),
            "........\n........\n........\n...#####\n...#....\n...#....\n...#....\n...#....\n");
  EXPECT_EQ(glyph_8x8(0xDB)[0], 0xFF);
}

TEST(HersheyFont, ReadsGlyphsFromTheSpaceOnAndJoinsWrappedRecords) {
  // The second glyph's pairs go on over the next line; " R" lifts the pen.
  StringLineSource text("12345  1JZ\n12345  6JZRFRT\n RRYQZ\n");
  // Letters are offsets from 'R', so "JZ" gives left and right bounds -8 and 8, a width of 16.
  // "RF" gives (0, -12). The count 6 includes the bounds pair and the pen lift.
  auto font = StrokeFont::read(text);
  ASSERT_NE(font, nullptr);
  const StrokeGlyph* space = font->glyph(' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->width(), 16);
  EXPECT_TRUE(space->strokes.front().empty());
  const StrokeGlyph* bang = font->glyph('!');
  ASSERT_NE(bang, nullptr);
  ASSERT_EQ(bang->strokes.size(), 2u);
  EXPECT_EQ(bang->strokes[0], (std::vector<std::pair<int, int>>{{0, -12}, {0, 2}}));
  EXPECT_EQ(bang->strokes[1], (std::vector<std::pair<int, int>>{{0, 7}, {-1, 8}}));
  // '"' has no record in this text, and '\n' comes before the space, so neither has a glyph.
  EXPECT_EQ(font->glyph('"'), nullptr);
  EXPECT_EQ(font->glyph('\n'), nullptr);
}

TEST(HersheyFont, MalformedTextEndsTheFontWithoutFailing) {
  // The second record claims 40 pairs but holds only 2, so reading stops there; the space read
  // before it still makes a font.
  StringLineSource truncated("12345  1JZ\n12345 40JZRF\n");
  auto font = StrokeFont::read(truncated);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->glyph('!'), nullptr);
  StringLineSource garbage("not a font\n");
  // Text without a single valid record gives no font at all.
  EXPECT_EQ(StrokeFont::read(garbage), nullptr);
  StringLineSource empty("");
  EXPECT_EQ(StrokeFont::read(empty), nullptr);
}

TEST(HersheyFont, NineStrokedFontsLoadFromTheSystemDirectory) {
  for (int font = 1; font <= 9; ++font) {
    // Fonts are numbered 1 to 9; an empty first directory falls back to the system directory here.
    auto f = load_stroke_font(font, "", kSystemFontDirectory);
    ASSERT_NE(f, nullptr) << stroke_font_name(font).library_name;
    EXPECT_NE(f->glyph('~'), nullptr);
  }
  EXPECT_EQ(load_stroke_font(0, "", kSystemFontDirectory), nullptr);
  EXPECT_EQ(load_stroke_font(10, "", kSystemFontDirectory), nullptr);
  // Neither directory exists, so even a valid number gives null.
  EXPECT_EQ(load_stroke_font(1, "/nonexistent", "/nonexistent"), nullptr);
}

}  // namespace
}  // namespace qv
