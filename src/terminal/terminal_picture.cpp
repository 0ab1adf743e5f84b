#include "terminal/terminal_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "graphics/graphics_picture.h"

namespace qv {

namespace {

// The numbers of a control sequence's answer "ESC [ <lead> n ; n ; ... <final>", without the
// lead; nothing when `reply` has no such answer.
std::vector<int> answer_numbers(std::string_view reply, std::string_view lead, char final) {
  std::string_view start = "\x1b[";
  for (std::size_t at = reply.find(start); at != std::string_view::npos;
       at = reply.find(start, at + 1)) {
    std::string_view rest = reply.substr(at + start.size());
    if (!rest.starts_with(lead)) continue;
    rest.remove_prefix(lead.size());
    std::size_t end = rest.find_first_not_of("0123456789;");
    if (end == std::string_view::npos || rest[end] != final) continue;
    std::vector<int> numbers;
    std::string_view list = rest.substr(0, end);
    while (!list.empty()) {
      std::size_t cut = std::min(list.find(';'), list.size());
      int n = 0;
      std::from_chars(list.data(), list.data() + cut, n);
      numbers.push_back(n);
      list.remove_prefix(std::min(cut + 1, list.size()));
    }
    return numbers;
  }
  return {};
}

}  // namespace

bool picture_mode_needs_query(std::string_view requested) {
  return requested != "blocks" && requested != "halfblocks" && requested != "ascii";
}

PictureMode choose_picture_mode(std::string_view requested, bool answers_sixel, bool utf8,
                                std::string_view term) {
  if (requested == "sixel") return PictureMode::sixel;
  bool choice_left_open = picture_mode_needs_query(requested);
  if (!utf8) {
    // Blocks are Unicode characters; a sixel image needs no locale.
    return answers_sixel && choice_left_open ? PictureMode::sixel : PictureMode::ascii;
  }
  if (requested == "ascii") return PictureMode::ascii;
  if (requested == "blocks") return PictureMode::quadrant_blocks;
  if (requested == "halfblocks") return PictureMode::half_blocks;
  if (answers_sixel) return PictureMode::sixel;
  return term.starts_with("linux") ? PictureMode::half_blocks : PictureMode::quadrant_blocks;
}

bool reply_is_complete(std::string_view reply) {
  std::size_t start = reply.find("\x1b[?");
  return start != std::string_view::npos && reply.find('c', start) != std::string_view::npos;
}

bool reply_lists_sixel(std::string_view reply) {
  std::vector<int> attributes = answer_numbers(reply, "?", 'c');
  // The first number is the terminal's class (62 for a VT220, ...); the abilities follow.
  return attributes.size() > 1 &&
         std::find(attributes.begin() + 1, attributes.end(), 4) != attributes.end();
}

CellSize reply_cell_size(std::string_view reply) {
  std::vector<int> numbers = answer_numbers(reply, "", 't');
  if (numbers.size() != 3 || numbers[0] != 6 || numbers[1] <= 0 || numbers[2] <= 0) return {};
  return CellSize{numbers[2], numbers[1]};
}

Placement block_placement(int columns, int lines) {
  // Cells twice as high as wide: 4:3 needs 8 columns for every 3 lines.
  int height = std::min(lines, columns * 3 / 8);
  int width = std::min(columns, (height * 8 + 1) / 3);
  if (width <= 0 || height <= 0) return {};
  return Placement{(columns - width) / 2, (lines - height) / 2, width, height};
}

Placement sixel_placement(int columns, int lines, CellSize cell) {
  if (cell.width <= 0 || cell.height <= 0 || columns <= 0 || lines <= 1)
    return Placement{0, 0, kCanvasWidth, kCanvasHeight};
  int room_width = columns * cell.width;
  int room_height = (lines - 1) * cell.height;
  int unit = std::min(room_width / 4, room_height / 3);
  int width = 4 * unit;
  int height = 3 * unit;
  return Placement{(room_width - width) / 2 / cell.width, (room_height - height) / 2 / cell.height,
                   width, height};
}

std::vector<unsigned char> scaled_picture(const Canvas& canvas, int width, int height) {
  std::vector<unsigned char> indices;
  if (width <= 0 || height <= 0) return indices;
  // Target pixel t covers the canvas from t * size / target up to the next one's start.
  auto edge = [](int t, int size, int target) {
    return static_cast<int>(static_cast<long>(t) * size / target);
  };
  indices.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    int y0 = edge(y, kCanvasHeight, height);
    int y1 = std::max(y0 + 1, edge(y + 1, kCanvasHeight, height));
    for (int x = 0; x < width; ++x) {
      int x0 = edge(x, kCanvasWidth, width);
      int x1 = std::max(x0 + 1, edge(x + 1, kCanvasWidth, width));
      indices.push_back(static_cast<unsigned char>(area_colour(canvas, x0, x1, y0, y1)));
    }
  }
  return indices;
}

std::string scaled_sixel_image(const Canvas& canvas, int width, int height) {
  std::vector<unsigned char> indices = scaled_picture(canvas, width, height);
  if (indices.empty()) return "";
  return sixel_image_of(std::move(indices), width, height);
}

char32_t block_character(std::string_view glyph) {
  if (glyph.empty()) return U' ';
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(glyph[i]); };
  if (byte(0) < 0x80 || glyph.size() < 3) return byte(0);
  // The block elements are all three-byte characters.
  return static_cast<char32_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                               (byte(2) & 0x3F));
}

char ascii_block(std::string_view glyph) {
  switch (block_character(glyph)) {
    case U' ': return ' ';
    case U'\u2580': return '"';  // upper half
    case U'\u2584': return ',';  // lower half
    default: return '#';
  }
}

int terminal_picture_colour(int palette_index, int colours) {
  int index = palette_index & (kCanvasColours - 1);
  if (colours >= 256) {
    // The palette's levels 0x00, 0x55, 0xAA and 0xFF are nearest to the cube's 0, 1, 3 and 5.
    auto level = [](std::uint8_t v) { return v == 0 ? 0 : v == 0x55 ? 1 : v == 0xAA ? 3 : 5; };
    Rgb c = palette_colour(index);
    return 16 + 36 * level(c.r) + 6 * level(c.g) + level(c.b);
  }
  // The PC numbers blue, green, cyan, red, ... against curses' red, green, yellow, blue, ...
  constexpr std::array<int, 8> kCursesOrder{0, 4, 2, 6, 1, 5, 3, 7};
  int dark = kCursesOrder[static_cast<std::size_t>(index & 7)];
  return colours >= 16 && index >= 8 ? dark + 8 : dark;
}

}  // namespace qv
