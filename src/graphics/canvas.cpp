// The canvas's state, pixels and straight lines.
#include "graphics/canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "graphics/font_hershey.h"

namespace qv {

namespace {

// Sixteen entries, one for each value of the four colour bits, so palette_colour can index the
// table directly once the index is masked.
constexpr std::array<Rgb, kCanvasColours> kPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Solid, dotted, centre (long and short dash) and dashed; the first pixel of a line takes the
// pattern's highest bit.
constexpr std::array<std::uint16_t, 4> kLinePatterns{0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The adapter's four colour bits: out-of-range colours wrap as they do in hardware.
int colour_bits(int colour) { return colour & (kCanvasColours - 1); }

}  // namespace

// Masking first keeps any int inside the table: -1 gives entry 15 and 17 gives entry 1.
Rgb palette_colour(int index) { return kPalette[static_cast<std::size_t>(colour_bits(index))]; }

// One byte per pixel, row by row, at y * 640 + x; every pixel starts at index 0, which shows the
// background.
Canvas::Canvas() : pixels_(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0) {}

Canvas::~Canvas() = default;

// Restores the same values the member initialisers give, then clears; the font directories and the
// loaded stroked fonts are kept.
void Canvas::reset() {
  viewport_ = Viewport{};
  colour_ = 15;
  background_ = 0;
  line_style_ = 0;
  user_pattern_ = 0xFFFF;
  thickness_ = 1;
  font_ = 0;
  direction_ = 0;
  text_size_ = 1;
  justify_horizontal_ = 0;
  justify_vertical_ = 2;
  cleardevice();
}

// Writes index 0 everywhere rather than the background colour, since rgb shows index 0 in whatever
// background is current; the version still grows although drawn_ goes false.
void Canvas::cleardevice() {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  x_ = 0;
  y_ = 0;
  drawn_ = false;
  ++version_;
}

// A changed pair drops every cached font, unreadable ones included, so each is looked up again on
// its next use.
void Canvas::set_font_directories(std::string directory, std::string system_directory) {
  if (directory == font_directory_ && system_directory == system_font_directory_) return;
  font_directory_ = std::move(directory);
  system_font_directory_ = std::move(system_directory);
  stroke_fonts_.clear();
}

// Clipping tests the viewport first; the screen-edge test always follows, so an unclipped viewport
// can draw outside itself but never outside the canvas. Example: left 100 and x = -5 give sx = 95,
// dropped when clipping, drawn when not.
void Canvas::plot(int x, int y, int colour) {
  int sx = viewport_.left + x;
  int sy = viewport_.top + y;
  if (viewport_.clip && (sx < viewport_.left || sx > viewport_.right || sy < viewport_.top ||
                         sy > viewport_.bottom)) {
    return;
  }
  if (sx < 0 || sx >= kCanvasWidth || sy < 0 || sy >= kCanvasHeight) return;
  pixels_[static_cast<std::size_t>(sy) * kCanvasWidth + static_cast<std::size_t>(sx)] =
      static_cast<std::uint8_t>(colour_bits(colour));
  // Only a pixel actually written marks the picture drawn and moves the version.
  drawn_ = true;
  ++version_;
}

// A thick line is three pixels across its direction: stacked for flat lines, side by side for
// steep ones.
void Canvas::plot_thick(int x, int y, int colour, bool steep) {
  plot(x, y, colour);
  if (steep) {
    plot(x - 1, y, colour);
    plot(x + 1, y, colour);
  } else {
    plot(x, y - 1, colour);
    plot(x, y + 1, colour);
  }
}

// Bresenham from end to end, both ends included; the pattern restarts with every line.
void Canvas::draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, int thickness) {
  // dy is kept negative so one error term covers every octant; long holds the difference of two
  // ints without overflow.
  long dx = std::labs(static_cast<long>(x2) - x1);
  long dy = -std::labs(static_cast<long>(y2) - y1);
  int step_x = x1 < x2 ? 1 : -1;
  int step_y = y1 < y2 ? 1 : -1;
  bool steep = -dy > dx;
  long error = dx + dy;
  int x = x1;
  int y = y1;
  // Pixel i along the line uses pattern bit 15 - i % 16, so 0xCCCC plots pixels 0 and 1, skips 2
  // and 3, and so on.
  for (unsigned count = 0;; ++count) {
    if (pattern & (0x8000u >> (count % 16))) {
      if (thickness == 3) {
        plot_thick(x, y, colour_, steep);
      } else {
        plot(x, y, colour_);
      }
    }
    // The end test comes after plotting so the last point is drawn; equal ends plot a single
    // pixel.
    if (x == x2 && y == y2) break;
    long twice = 2 * error;
    // Both steps can happen in one pass, which makes a diagonal move.
    if (twice >= dy) {
      error += dy;
      x += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

void Canvas::putpixel(int x, int y, int colour) { plot(x, y, colour); }

// setlinestyle accepts only styles 0 to 4, so styles 0 to 3 always index the table.
void Canvas::line(int x1, int y1, int x2, int y2) {
  std::uint16_t pattern =
      line_style_ == 4 ? user_pattern_ : kLinePatterns[static_cast<std::size_t>(line_style_)];
  draw_line(x1, y1, x2, y2, pattern, thickness_);
}

void Canvas::lineto(int x, int y) {
  line(x_, y_, x, y);
  moveto(x, y);
}

// The position stays a 16-bit integer, wrapping as the library's would.
void Canvas::linerel(int dx, int dy) {
  // Example: x_ = 32767 and dx = 1 end at x = -32768.
  lineto(static_cast<std::int16_t>(x_ + dx), static_cast<std::int16_t>(y_ + dy));
}

void Canvas::moveto(int x, int y) {
  x_ = x;
  y_ = y;
}

void Canvas::moverel(int dx, int dy) {
  moveto(static_cast<std::int16_t>(x_ + dx), static_cast<std::int16_t>(y_ + dy));
}

// A refused rectangle leaves viewport and position unchanged; an accepted one puts the position at
// the new viewport's corner.
void Canvas::setviewport(int left, int top, int right, int bottom, int clip) {
  if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right ||
      top > bottom) {
    return;
  }
  viewport_ = Viewport{left, top, right, bottom, clip != 0};
  moveto(0, 0);
}

void Canvas::setcolor(int colour) { colour_ = colour_bits(colour); }

// Index 0 shows the background colour, so the whole background changes at once.
void Canvas::setbkcolor(int colour) {
  background_ = colour_bits(colour);
  drawn_ = true;
  ++version_;
}

// The pattern is kept only for style 4; other styles leave the previous user pattern for a later
// style 4.
void Canvas::setlinestyle(int style, int pattern, int thickness) {
  if (style < 0 || style > 4 || (thickness != 1 && thickness != 3)) return;
  line_style_ = style;
  if (style == 4) user_pattern_ = static_cast<std::uint16_t>(pattern);
  thickness_ = thickness;
}

void Canvas::settextstyle(int font, int direction, int size) {
  // An unknown font or direction refuses the whole call, size included.
  if (font < 0 || font > 9 || direction < 0 || direction > 1) return;
  font_ = font;
  direction_ = direction;
  // Sizes run from 1 to 10; the library takes 0 as its smallest.
  text_size_ = size < 1 ? 1 : (size > 10 ? 10 : size);
}

// In writes, horizontal 0, 1 and 2 put the position at the text's left, centre and right; vertical
// 0, 1 and 2 at its bottom, centre and top.
void Canvas::settextjustify(int horizontal, int vertical) {
  if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) return;
  justify_horizontal_ = horizontal;
  justify_vertical_ = vertical;
}

// Screen-absolute, not viewport-relative; points off the canvas read as 0.
int Canvas::pixel(int x, int y) const {
  if (x < 0 || x >= kCanvasWidth || y < 0 || y >= kCanvasHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kCanvasWidth + static_cast<std::size_t>(x)];
}

Rgb Canvas::rgb(int x, int y) const {
  int index = pixel(x, y);
  return palette_colour(index == 0 ? background_ : index);
}

// Each pixel goes through rgb, so index 0 comes out in the current background colour.
std::vector<std::uint8_t> Canvas::rgb_rows() const {
  std::vector<std::uint8_t> rows;
  rows.reserve(pixels_.size() * 3);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      Rgb c = rgb(x, y);
      rows.insert(rows.end(), {c.r, c.g, c.b});
    }
  }
  return rows;
}

}  // namespace qv
