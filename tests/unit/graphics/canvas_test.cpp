/*
 * Tests a 640 by 480 software canvas that follows the classic graphics library's calls: lines with
 * patterns and thickness, the current position, viewports with optional clipping, arcs and
 * ellipses, bitmap and stroked text, and the background colour. The helpers read pixels back
 * through pixel(), treating colour 0 as unlit, and summarise them as a bounding box, a count, a
 * neighbourhood count or a row of '#' and '.'. Each test starts from a canvas put back to its
 * defaults by reset().
 */
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace qv {
namespace {

constexpr int kWhite = 15;

// The lit pixels' bounding box, right and bottom inclusive; empty when nothing is lit.
struct Box {
  // Starts past every edge so that the first lit pixel sets all four sides through min and max.
  int left = kCanvasWidth;
  int top = kCanvasHeight;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < 0; }
  bool operator==(const Box&) const = default;
};

Box lit_box(const Canvas& c) {
  Box b;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      if (c.pixel(x, y) == 0) continue;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

int lit_count(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) n += c.pixel(x, y) != 0;
  }
  return n;
}

// Lit pixels within one pixel of (x, y).
int lit_near(const Canvas& c, int x, int y) {
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) n += c.pixel(x + dx, y + dy) != 0;
  }
  return n;
}

// The pixels of row y from x0 on, as '#' and '.'.
std::string row(const Canvas& c, int y, int x0, int length) {
  std::string s;
  for (int x = x0; x < x0 + length; ++x) s += c.pixel(x, y) ? '#' : '.';
  return s;
}

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() { c.reset(); }
  Canvas c;
};

TEST_F(CanvasTest, DefaultsAreThoseOfTheClassicLibrary) {
  EXPECT_EQ(c.getmaxx(), 639);
  EXPECT_EQ(c.getmaxy(), 479);
  EXPECT_EQ(c.getcolor(), kWhite);
  EXPECT_EQ(c.getbkcolor(), 0);
  EXPECT_EQ(c.getx(), 0);
  EXPECT_EQ(c.gety(), 0);
  EXPECT_FALSE(c.drawn());
  EXPECT_EQ(palette_colour(6), (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(palette_colour(9), (Rgb{0x55, 0x55, 0xFF}));
  EXPECT_EQ(palette_colour(17), palette_colour(1));
}

TEST_F(CanvasTest, LinesIncludeBothEndsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The cases cover shallow and steep slopes, both directions of one line and a single point; for
  // 10,10 to 30,17 the longer axis spans 20 steps, so 21 pixels are lit.
  for (Case k : {Case{10, 10, 30, 17}, Case{30, 17, 10, 10}, Case{5, 40, 5, 2},
                 Case{100, 100, 60, 180}, Case{7, 7, 7, 7}}) {
    c.cleardevice();
    c.line(k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(c.pixel(k.x1, k.y1), kWhite) << k.x1 << "," << k.y1;
    EXPECT_EQ(c.pixel(k.x2, k.y2), kWhite) << k.x2 << "," << k.y2;
    // One pixel per step along the longer axis: no gaps, no doubles.
    EXPECT_EQ(lit_count(c), std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1)) + 1);
    EXPECT_EQ(lit_box(c), (Box{std::min(k.x1, k.x2), std::min(k.y1, k.y2), std::max(k.x1, k.x2),
                               std::max(k.y1, k.y2)}));
  }
}

TEST_F(CanvasTest, CurrentPositionMovesWithLinetoLinerelAndMoves) {
  c.moveto(10, 20);
  c.line(0, 0, 5, 5);
  EXPECT_EQ(c.getx(), 10);
  EXPECT_EQ(c.gety(), 20);
  c.lineto(40, 20);
  EXPECT_EQ(c.getx(), 40);
  // Columns 10 to 40 are lit, 31 pixels, and the dark neighbours 9 and 41 show that both ends are
  // exact.
  EXPECT_EQ(row(c, 20, 9, 33), "." + std::string(31, '#') + ".");
  c.linerel(0, 10);
  EXPECT_EQ(c.gety(), 30);
  EXPECT_EQ(c.pixel(40, 30), kWhite);
  c.moverel(-5, 1);
  EXPECT_EQ(c.getx(), 35);
  EXPECT_EQ(c.gety(), 31);
  c.setcolor(4);
  // A line to the current position lights just that pixel in the current colour.
  c.lineto(35, 31);
  EXPECT_EQ(c.pixel(35, 31), 4);
  EXPECT_EQ(c.getcolor(), 4);
}

TEST_F(CanvasTest, LineStylesFollowTheirSixteenBitPatterns) {
  struct Case {
    int style;
    int pattern;
    const char* first_sixteen;
  };
  for (Case k : {Case{0, 0, "################"}, Case{1, 0, "##..##..##..##.."},
                 Case{2, 0, "######...####..."}, Case{3, 0, "#####...#####..."},
                 Case{4, 0x8001, "#..............#"}, Case{4, 0x00FF, "........########"}}) {
    c.cleardevice();
    c.setlinestyle(k.style, k.pattern, 1);
    c.line(100, 50, 131, 50);
    EXPECT_EQ(row(c, 50, 100, 16), k.first_sixteen) << "style " << k.style;
    // The pattern repeats along the line.
    EXPECT_EQ(row(c, 50, 116, 16), k.first_sixteen) << "style " << k.style;
  }
}

TEST_F(CanvasTest, ThickLinesAreThreePixelsAcrossAndRefusedStylesChangeNothing) {
  c.setlinestyle(1, 0, 3);
  c.line(10, 10, 25, 10);
  // Thickness 3 adds the rows above and below, each with the same dash pattern.
  for (int y : {9, 10, 11}) EXPECT_EQ(row(c, y, 10, 8), "##..##..") << y;
  c.cleardevice();
  c.setlinestyle(0, 0, 3);
  c.line(50, 10, 50, 20);
  EXPECT_EQ(row(c, 15, 48, 5), ".###.");
  // Neither style 5 nor thickness 2 exists: the thick solid style stays.
  c.setlinestyle(5, 0, 1);
  c.setlinestyle(1, 0, 2);
  c.cleardevice();
  c.line(10, 10, 13, 10);
  EXPECT_EQ(row(c, 9, 10, 4), "####");
}

TEST_F(CanvasTest, ViewportOffsetsDrawingAndClipsWhenAsked) {
  c.moveto(5, 5);
  // Setting the viewport moves the current position to its origin, and later coordinates are
  // relative to its top left corner, 100,50.
  c.setviewport(100, 50, 199, 149, 1);
  EXPECT_EQ(c.getx(), 0);
  EXPECT_EQ(c.gety(), 0);
  c.putpixel(0, 0, 2);
  // 150,10 lies right of the 100 pixel wide viewport and -1,10 left of it; with clipping on,
  // neither is drawn.
  c.putpixel(150, 10, 2);
  c.putpixel(-1, 10, 2);
  EXPECT_EQ(c.pixel(100, 50), 2);
  EXPECT_EQ(c.pixel(250, 60), 0);
  EXPECT_EQ(c.pixel(99, 60), 0);
  c.line(-50, 20, 300, 20);
  EXPECT_EQ(lit_box(c), (Box{100, 50, 199, 70}));
  EXPECT_EQ(row(c, 70, 98, 4), "..##");
  EXPECT_EQ(row(c, 70, 198, 4), "##..");

  c.cleardevice();
  c.setviewport(100, 50, 199, 149, 0);
  c.line(-50, 20, 300, 20);
  // Without clipping the same line spans viewport x -50 to 300, which is screen x 50 to 400.
  EXPECT_EQ(lit_box(c), (Box{50, 70, 400, 70}));
  // Off the screen nothing is drawn, clipping or not.
  c.putpixel(600, 0, 2);
  EXPECT_EQ(c.pixel(639, 50), 0);

  // A viewport outside the screen or turned inside out is refused.
  c.setviewport(0, 0, 640, 100, 1);
  c.setviewport(50, 50, 10, 100, 1);
  EXPECT_EQ(c.viewport().left, 100);
  EXPECT_FALSE(c.viewport().clip);
}

TEST_F(CanvasTest, ArcsRunCounterClockwiseBetweenTheirEndPoints) {
  c.arc(320, 240, 0, 90, 50);
  // Angles are in degrees, counted counter-clockwise from the positive x axis with y upwards, so
  // 90 degrees lies at 320,190, above the centre.
  EXPECT_EQ(c.pixel(370, 240), kWhite);
  EXPECT_EQ(c.pixel(320, 190), kWhite);
  EXPECT_GT(lit_near(c, 355, 205), 0);  // 45 degrees: 50 cos 45 = 35.4
  EXPECT_EQ(lit_box(c), (Box{320, 190, 370, 240}));

  // From 90 counter-clockwise to 0 is three quarters of the circle.
  c.cleardevice();
  c.arc(320, 240, 90, 0, 50);
  // The box reaches the left, top and bottom extremes but only x 370 on the right, and the 45
  // degree point stays dark.
  EXPECT_EQ(lit_box(c), (Box{270, 190, 370, 290}));
  EXPECT_EQ(lit_near(c, 355, 205), 0);

  c.cleardevice();
  c.arc(320, 240, -90, 90, 50);
  EXPECT_EQ(lit_box(c), (Box{320, 190, 370, 290}));

  c.cleardevice();
  c.ellipse(320, 240, 0, 360, 100, 30);
  EXPECT_EQ(lit_box(c), (Box{220, 210, 420, 270}));
  EXPECT_EQ(c.pixel(420, 240), kWhite);
  EXPECT_EQ(c.pixel(320, 270), kWhite);

  // Equal angles are a single point.
  c.cleardevice();
  c.arc(100, 100, 30, 30, 20);
  EXPECT_EQ(lit_count(c), 1);
}

TEST_F(CanvasTest, ArcsIgnoreTheLinePatternButNotTheThickness) {
  c.setlinestyle(1, 0, 1);
  c.arc(200, 200, 0, 360, 40);
  Canvas solid;
  solid.reset();
  solid.arc(200, 200, 0, 360, 40);
  // A dashed style lights as many pixels as a solid one, so the pattern is not applied to arcs.
  EXPECT_EQ(lit_count(c), lit_count(solid));
  c.cleardevice();
  c.setlinestyle(0, 0, 3);
  c.arc(200, 200, 0, 360, 40);
  // Thickness 3 widens radius 40 by one pixel on each side, so the box reaches 41 from the centre.
  EXPECT_EQ(lit_box(c), (Box{159, 159, 241, 241}));
  EXPECT_EQ(row(c, 200, 238, 5), ".###.");
}

TEST_F(CanvasTest, BitmapTextExtentsScaleWithSize) {
  // Bitmap characters are 8 by 8 pixels at size 1 and scale by the size.
  EXPECT_EQ(c.textwidth("abc"), 24);
  EXPECT_EQ(c.textheight("abc"), 8);
  c.settextstyle(0, 0, 3);
  EXPECT_EQ(c.textwidth("abc"), 72);
  EXPECT_EQ(c.textheight("abc"), 24);
  // Sizes are kept within 1 to 10.
  c.settextstyle(0, 0, 40);
  EXPECT_EQ(c.textheight("x"), 80);
}

TEST_F(CanvasTest, TextIsPlacedByItsJustificationAroundTheCurrentPosition) {
  // "H" lights columns 1 and 5 of its cell, rows 0 to 6.
  struct Case {
    int horizontal, vertical;
    Box box;
    int x_after;
  };
  // Horizontal 0, 1 and 2 place the text left of, centred on or right of x 200; vertical 0 puts
  // the 8 pixel cell above y 100, 1 centres it there and 2 puts it below. With the text starting
  // at 200, the first H lights columns 201 and 205 and the second 209 and 213.
  for (Case k : {Case{0, 2, {201, 100, 213, 106}, 216}, Case{2, 2, {185, 100, 197, 106}, 200},
                 Case{1, 1, {193, 96, 205, 102}, 200}, Case{0, 0, {201, 92, 213, 98}, 216}}) {
    c.cleardevice();
    c.settextjustify(k.horizontal, k.vertical);
    c.moveto(200, 100);
    c.writes("HH");
    EXPECT_EQ(lit_box(c), k.box) << k.horizontal << "," << k.vertical;
    // Only left-justified horizontal text moves the position past itself.
    EXPECT_EQ(c.getx(), k.x_after) << k.horizontal << "," << k.vertical;
  }
}

TEST_F(CanvasTest, VerticalTextRunsUpwardsFromTheBottomOfItsBox) {
  c.settextstyle(0, 1, 1);
  c.moveto(100, 100);
  c.writes("-|");
  // Turned a quarter counter-clockwise, "-" becomes a vertical stroke in the lower cell and
  // "|" a horizontal one in the upper; the box is 8 wide and 16 high below the position.
  EXPECT_EQ(lit_box(c), (Box{100, 104, 106, 114}));
  EXPECT_EQ(row(c, 112, 100, 8), "...#....");
  EXPECT_EQ(row(c, 104, 100, 8), "#######.");
  // Text upwards leaves the position where it was.
  EXPECT_EQ(c.getx(), 100);
  EXPECT_EQ(c.gety(), 100);
}

TEST_F(CanvasTest, TextBeyondTheViewportIsClipped) {
  // A 10 by 10 clipping viewport at the screen corner; the size 2 "M" has a 16 pixel cell, which
  // would reach past column and row 9.
  c.setviewport(0, 0, 9, 9, 1);
  c.settextstyle(0, 0, 2);
  c.writes("M");
  EXPECT_EQ(lit_box(c).right, 9);
  EXPECT_EQ(lit_box(c).bottom, 9);
}

TEST_F(CanvasTest, BackgroundColourShowsThroughEveryUndrawnPixel) {
  c.putpixel(1, 1, 14);
  c.setbkcolor(1);
  EXPECT_EQ(c.getbkcolor(), 1);
  // Undrawn pixels report the current background colour, so changing it after drawing still
  // changes them.
  EXPECT_EQ(c.rgb(0, 0), palette_colour(1));
  EXPECT_EQ(c.rgb(1, 1), palette_colour(14));
  // Colour 0 draws in the background colour, whatever it is.
  c.putpixel(2, 2, 0);
  EXPECT_EQ(c.rgb(2, 2), palette_colour(1));
  std::vector<std::uint8_t> rows = c.rgb_rows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCanvasWidth * kCanvasHeight * 3));
  // rgb_rows lays pixels out row by row with three bytes each; this is the third byte of pixel
  // 1,1, drawn in colour 14.
  EXPECT_EQ(rows[(1 * kCanvasWidth + 1) * 3 + 2], 0x55);
  c.cleardevice();
  EXPECT_EQ(c.getbkcolor(), 1);
  EXPECT_EQ(lit_count(c), 0);
  EXPECT_FALSE(c.drawn());
}

class StrokeTextTest : public CanvasTest {
 protected:
  StrokeTextTest() {
    std::filesystem::create_directories(dir / "user");
    std::filesystem::create_directories(dir / "empty");
  }
  test::ScratchDirectory scratch{"qv_canvas_fonts"};
  const std::filesystem::path& dir = scratch.path();
};

TEST_F(StrokeTextTest, HersheyFontIsScaledBySize) {
  c.settextstyle(1, 0, 4);
  // At size 4 the height is 21; size 8 gives 56, which is 8/3 of it, and widths are expected to
  // grow by the same ratio within 2 pixels.
  EXPECT_EQ(c.textheight("A"), 21);
  int normal = c.textwidth("Qorvanel");
  EXPECT_GT(normal, 8 * 10);
  c.settextstyle(1, 0, 8);
  EXPECT_EQ(c.textheight("A"), 56);
  EXPECT_NEAR(c.textwidth("Qorvanel"), normal * 8 / 3, 2);
  c.moveto(50, 100);
  c.writes("Qorvanel");
  Box b = lit_box(c);
  EXPECT_GE(b.left, 50);
  EXPECT_LE(b.right, 50 + c.textwidth("Qorvanel"));
  EXPECT_GE(b.top, 100);
  EXPECT_EQ(c.getx(), 50 + c.textwidth("Qorvanel"));
}

TEST_F(StrokeTextTest, AFontInTheDriverDirectoryComesFirst) {
  // A font of two glyphs: the space, and "!" as one stroke from the top to the baseline.
  std::ofstream(dir / "user" / "trip.jhf") << "12345  1JZ\n12345  3JZRFR[\n";
  // Font 1 is read from trip.jhf in the first directory; the second directory is empty.
  c.set_font_directories((dir / "user").string(), (dir / "empty").string());
  c.settextstyle(1, 0, 4);
  EXPECT_EQ(c.textwidth("!"), 16);
  c.moveto(10, 10);
  c.writes("!");
  // The single stroke is drawn at x 18, 8 pixels right of the position, and runs from y 10 to 31.
  EXPECT_EQ(lit_box(c), (Box{18, 10, 18, 31}));
}

TEST_F(StrokeTextTest, AMissingStrokedFontFallsBackToTheBitmapFont) {
  c.set_font_directories((dir / "empty").string(), (dir / "empty").string());
  c.settextstyle(3, 0, 4);
  // 21 font units at size 4 are about three 8-pixel rows.
  EXPECT_EQ(c.textheight("A"), 24);
  EXPECT_EQ(c.textwidth("AB"), 48);
  c.writes("AB");
  EXPECT_FALSE(lit_box(c).empty());
}

}  // namespace
}  // namespace qv
