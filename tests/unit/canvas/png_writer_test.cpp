/*
 * Checks the PNG writer and reader as a pair: a drawn canvas is written to a file named by process
 * id, read back and compared for width, height and every RGB byte. Failures come back as false
 * with a reason string, not as exceptions.
 */
#include "graphics/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/canvas.h"

namespace qv {
namespace {

TEST(PngWriter, ACanvasComesBackPixelForPixel) {
  Canvas c;
  c.reset();
  c.setbkcolor(1);
  c.setcolor(14);
  c.line(0, 0, 639, 479);
  c.putpixel(639, 0, 4);
  RgbPicture written{kCanvasWidth, kCanvasHeight, c.rgb_rows()};
  std::string path = (std::filesystem::temp_directory_path() /
                      ("qv_png_writer_test_" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string reason;
  ASSERT_TRUE(write_png(path, written, reason)) << reason;
  auto read = read_png(path, reason);
  // The file is removed before the read is checked, so a failed read leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(read->width, kCanvasWidth);
  EXPECT_EQ(read->height, kCanvasHeight);
  EXPECT_EQ(read->rgb, written.rgb);
}

TEST(PngWriter, FailuresAreReportedNotThrown) {
  std::string reason;
  // One pixel with three bytes is consistent, so this failure comes only from the missing
  // directory.
  RgbPicture tiny{1, 1, {1, 2, 3}};
  EXPECT_FALSE(write_png("/nonexistent/dir/x.png", tiny, reason));
  EXPECT_FALSE(reason.empty());
  // Two by two pixels need twelve bytes but only three are given, so the write is refused.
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
