/*
 * Writes a canvas's RGB rows to a PNG file and reads it back, expecting identical size and bytes.
 * Failures to write or read return false and set a reason instead of throwing.
 */
#include "graphics/png_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/canvas.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

TEST(PngWriter, ACanvasComesBackPixelForPixel) {
  Canvas c;
  c.reset();
  c.setbkcolor(1);
  c.setcolor(14);
  c.line(0, 0, 639, 479);
  c.putpixel(639, 0, 4);
  // rgb_rows holds three bytes per pixel, row after row.
  RgbPicture written{kCanvasWidth, kCanvasHeight, c.rgb_rows()};
  test::ScratchDirectory scratch("qv_png_writer");
  std::string path = scratch.file("picture.png");
  std::string reason;
  ASSERT_TRUE(write_png(path, written, reason)) << reason;
  auto read = read_png(path, reason);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->width, kCanvasWidth);
  EXPECT_EQ(read->height, kCanvasHeight);
  EXPECT_EQ(read->rgb, written.rgb);
}

TEST(PngWriter, FailuresAreReportedNotThrown) {
  std::string reason;
  RgbPicture tiny{1, 1, {1, 2, 3}};
  EXPECT_FALSE(write_png("/nonexistent/dir/x.png", tiny, reason));
  EXPECT_FALSE(reason.empty());
  // A 2 x 2 picture needs 12 bytes but has 3, so it is rejected.
  RgbPicture inconsistent{2, 2, {1, 2, 3}};
  reason.clear();
  EXPECT_FALSE(write_png("/tmp/never_written.png", inconsistent, reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  EXPECT_FALSE(read_png("/nonexistent.png", reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace qv
