#include "graphics/graphics_picture.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <utility>

namespace qv {

namespace {

// The colour a pixel shows, as a palette number: index 0 is the background colour.
int shown_colour(const Canvas& canvas, int x, int y) {
  int index = canvas.pixel(x, y);
  return index == 0 ? canvas.getbkcolor() : index;
}

int append_sixel(char* data, int size, void* text) {
  static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// Quadrant glyphs by the mask of lit quarters: upper left 8, upper right 4, lower left 2,
// lower right 1.
constexpr std::array<const char*, 16> kQuadrants{
    " ",      "\u2597", "\u2596", "\u2584", "\u259D", "\u2590", "\u259E", "\u259F",
    "\u2598", "\u259A", "\u258C", "\u2599", "\u2580", "\u259C", "\u259B", "\u2588",
};

// Two colours for a cell: the drawn colour of most parts lights the glyph, over the background
// when the background shows in the cell, else over the next commonest colour. A part of a third
// colour is lit too, so no drawn part goes dark.
BlockCell cell_of(const std::array<int, 4>& parts, int background) {
  std::array<int, kCanvasColours> counts{};
  for (int c : parts) ++counts[static_cast<std::size_t>(c)];
  auto commonest_except = [&](int a, int b) {
    int best = -1;
    for (int c : parts) {
      if (c == a || c == b) continue;
      if (best < 0 ||
          counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(best)]) {
        best = c;
      }
    }
    return best;
  };
  int lit_colour = commonest_except(background, -1);
  if (lit_colour < 0) return BlockCell{" ", background, background};
  int unlit_colour = counts[static_cast<std::size_t>(background)] > 0
                         ? background
                         : commonest_except(lit_colour, -1);
  // One drawn colour fills the whole cell.
  if (unlit_colour < 0) return BlockCell{kQuadrants[15], lit_colour, lit_colour};
  int mask = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] != unlit_colour) mask |= 8 >> i;
  }
  return BlockCell{kQuadrants[static_cast<std::size_t>(mask)], lit_colour, unlit_colour};
}

}  // namespace

int area_colour(const Canvas& canvas, int x0, int x1, int y0, int y1) {
  std::array<int, kCanvasColours> counts{};
  bool drawn = false;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int index = canvas.pixel(x, y);
      if (index == 0) continue;
      ++counts[static_cast<std::size_t>(index)];
      drawn = true;
    }
  }
  if (!drawn) return canvas.getbkcolor();
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

std::string sixel_image_of(std::vector<unsigned char> indices, int width, int height) {
  std::array<unsigned char, 3 * kCanvasColours> palette{};
  for (int i = 0; i < kCanvasColours; ++i) {
    Rgb c = palette_colour(i);
    palette[static_cast<std::size_t>(3 * i)] = c.r;
    palette[static_cast<std::size_t>(3 * i + 1)] = c.g;
    palette[static_cast<std::size_t>(3 * i + 2)] = c.b;
  }
  std::string text;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  bool encoded = SIXEL_SUCCEEDED(sixel_dither_new(&dither, kCanvasColours, nullptr)) &&
                 SIXEL_SUCCEEDED(sixel_output_new(&output, append_sixel, &text, nullptr));
  if (encoded) {
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    encoded = SIXEL_SUCCEEDED(sixel_encode(indices.data(), width, height, 0, dither, output));
  }
  if (output) sixel_output_unref(output);
  if (dither) sixel_dither_unref(dither);
  return encoded ? text : std::string();
}

std::string sixel_image(const Canvas& canvas) {
  std::vector<unsigned char> indices;
  indices.reserve(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      indices.push_back(static_cast<unsigned char>(shown_colour(canvas, x, y)));
    }
  }
  return sixel_image_of(std::move(indices), kCanvasWidth, kCanvasHeight);
}

std::vector<BlockCell> block_picture(const Canvas& canvas, int columns, int rows,
                                     BlockShape shape) {
  std::vector<BlockCell> cells;
  if (columns <= 0 || rows <= 0) return cells;
  int across = shape == BlockShape::quadrant ? 2 : 1;
  int parts_wide = columns * across;
  int parts_high = rows * 2;
  // Part p spans the pixels from p * size / parts up to (p + 1) * size / parts.
  auto edge = [](int p, int size, int parts) {
    return static_cast<int>(static_cast<long>(p) * size / parts);
  };
  auto part = [&](int px, int py) {
    int x0 = edge(px, kCanvasWidth, parts_wide);
    int x1 = std::max(x0 + 1, edge(px + 1, kCanvasWidth, parts_wide));
    int y0 = edge(py, kCanvasHeight, parts_high);
    int y1 = std::max(y0 + 1, edge(py + 1, kCanvasHeight, parts_high));
    return area_colour(canvas, x0, x1, y0, y1);
  };
  cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int left = column * across;
      int right = left + across - 1;
      std::array<int, 4> parts{part(left, 2 * row), part(right, 2 * row), part(left, 2 * row + 1),
                               part(right, 2 * row + 1)};
      cells.push_back(cell_of(parts, canvas.getbkcolor()));
    }
  }
  return cells;
}

}  // namespace qv
