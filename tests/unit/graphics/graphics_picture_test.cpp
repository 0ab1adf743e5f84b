#include "graphics/graphics_picture.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qv {
namespace {

const char* kUpperHalf = "\u2580";
const char* kLowerHalf = "\u2584";
const char* kFull = "\u2588";
const char* kLowerLeft = "\u2596";
const char* kLeftHalf = "\u258C";

TEST(SixelImage, DecodesBackToTheCanvasColours) {
  Canvas c;
  c.reset();
  c.setbkcolor(1);
  c.setcolor(14);
  c.line(0, 0, 639, 479);
  c.putpixel(639, 0, 4);
  c.putpixel(5, 470, 0);
  std::string sixel = sixel_image(c);
  ASSERT_GT(sixel.size(), 4u);
  EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");

  sixel_allocator_t* allocator = nullptr;
  ASSERT_TRUE(SIXEL_SUCCEEDED(
      sixel_allocator_new(&allocator, std::malloc, std::calloc, std::realloc, std::free)));
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  std::vector<unsigned char> bytes(sixel.begin(), sixel.end());
  ASSERT_TRUE(
      SIXEL_SUCCEEDED(sixel_decode_raw(bytes.data(), static_cast<int>(bytes.size()), &pixels,
                                       &width, &height, &palette, &colours, allocator)));
  EXPECT_EQ(width, kCanvasWidth);
  EXPECT_GE(height, kCanvasHeight);
  int wrong = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      std::size_t index = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)];
      Rgb shown{palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]};
      // Sixel colours are percentages, so a channel may be off by a step of rounding.
      Rgb want = c.rgb(x, y);
      wrong += std::abs(shown.r - want.r) > 3 || std::abs(shown.g - want.g) > 3 ||
               std::abs(shown.b - want.b) > 3;
    }
  }
  EXPECT_EQ(wrong, 0);
  sixel_allocator_free(allocator, pixels);
  sixel_allocator_free(allocator, palette);
  sixel_allocator_unref(allocator);
}

TEST(BlockPicture, HalfBlocksShowTheTopAndBottomOfEachCell) {
  Canvas c;
  c.reset();
  c.setbkcolor(1);
  // Two cells over the whole screen: the left one 320 x 480, each half 240 pixels high.
  c.setcolor(4);
  c.line(10, 10, 10, 200);  // top half of the left cell
  c.setcolor(2);
  c.line(400, 300, 500, 300);  // bottom half of the right cell
  c.line(400, 10, 500, 10);    // and its top half
  std::vector<BlockCell> cells = block_picture(c, 2, 1, BlockShape::half);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (BlockCell{kUpperHalf, 4, 1}));
  EXPECT_EQ(cells[1], (BlockCell{kFull, 2, 2}));
  c.cleardevice();
  c.putpixel(630, 470, 14);
  cells = block_picture(c, 2, 1, BlockShape::half);
  EXPECT_EQ(cells[0], (BlockCell{" ", 1, 1}));
  EXPECT_EQ(cells[1], (BlockCell{kLowerHalf, 14, 1}));
}

TEST(BlockPicture, QuadrantsKeepThinLinesAndTheirColours) {
  Canvas c;
  c.reset();
  // One cell: quarters of 320 x 240. A thin line in the lower left quarter lights it.
  c.setcolor(12);
  c.line(0, 479, 100, 479);
  EXPECT_EQ(block_picture(c, 1, 1, BlockShape::quadrant),
            (std::vector<BlockCell>{{kLowerLeft, 12, 0}}));
  // Upper and lower left drawn in two colours: both quarters stay lit, in the first colour.
  c.setcolor(10);
  c.line(0, 0, 300, 0);
  c.line(0, 1, 300, 1);
  EXPECT_EQ(block_picture(c, 1, 1, BlockShape::quadrant),
            (std::vector<BlockCell>{{kLeftHalf, 10, 0}}));
  // 80 x 24 cells cover the screen without gaps.
  EXPECT_EQ(block_picture(c, 80, 24, BlockShape::quadrant).size(), 80u * 24u);
  EXPECT_TRUE(block_picture(c, 0, 24, BlockShape::quadrant).empty());
}

}  // namespace
}  // namespace qv
