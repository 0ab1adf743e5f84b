/*
 * Keeps each numbered window as its own grid of cells in a vector ordered bottom to top, so the
 * last entry is both the topmost window and the current one that every drawing call acts on.
 * create clips the requested rectangle to the 25 x 80 screen, fills it with blanks in the text
 * attribute and draws the frame and title. select rotates a window to the end, and remove pops the
 * top so the one beneath becomes current. Drawing writes only into the current window's inside,
 * shifted one cell when framed, and screen_cell composes the windows from the top down; every
 * change bumps a version counter.
 */
#include "textui/text_screen.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// Code page 437 single-line box characters.
constexpr std::uint8_t box_top_left = 0xDA;
constexpr std::uint8_t box_top_right = 0xBF;
constexpr std::uint8_t box_bottom_left = 0xC0;
constexpr std::uint8_t box_bottom_right = 0xD9;
constexpr std::uint8_t box_horizontal = 0xC4;
constexpr std::uint8_t box_vertical = 0xB3;

// The default Cell, a blank in attribute 0x07, is what screen_cell returns wherever no window
// covers a spot.
constexpr Cell blank_screen_cell{};

// Line breaks, tabs and carriage returns become blanks so each still takes exactly one cell; every
// other byte is shown as it is.
std::uint8_t shown_as(char c) {
  if (c == '\n' || c == '\t' || c == '\r') return ' ';
  return static_cast<std::uint8_t>(c);
}

}  // namespace

// A window stores its whole clipped rectangle, frame included, row-major with `width` cells per
// row; inside coordinates reach these cells by adding inset().
struct TextScreen::Window {
  int number = 0;
  std::uint8_t text_attr = 0x07;
  std::uint8_t frame_attr = 0;
  bool framed = false;
  std::string title;
  // Outer place on the screen, already clipped.
  int row = 0;
  int col = 0;
  int height = 0;
  int width = 0;
  std::vector<Cell> cells;  // height x width, frame included
  int cursor_row = 0;       // inside coordinates
  int cursor_col = 0;

  // The frame takes one cell on each side, so a framed 5 x 10 window has a 3 x 8 inside and inside
  // (0,0) is outer (1,1).
  int inset() const { return framed ? 1 : 0; }
  // A framed window clipped to fewer than two rows or columns gets an inside of 0 rather than a
  // negative size, so inside() rejects every position.
  int inner_height() const { return std::max(0, height - 2 * inset()); }
  int inner_width() const { return std::max(0, width - 2 * inset()); }
  bool inside(int r, int c) const {
    return r >= 0 && c >= 0 && r < inner_height() && c < inner_width();
  }
  // The position must lie within height x width; inside() or the callers' loops keep it there.
  Cell& outer_cell(int r, int c) { return cells[static_cast<std::size_t>(r * width + c)]; }
  const Cell& outer_cell(int r, int c) const {
    return cells[static_cast<std::size_t>(r * width + c)];
  }
  Cell& inner_cell(int r, int c) { return outer_cell(r + inset(), c + inset()); }
  bool on_frame(int r, int c) const {
    return framed && (r == 0 || c == 0 || r == height - 1 || c == width - 1);
  }

  void clear_inside() {
    for (int r = 0; r < inner_height(); ++r)
      for (int c = 0; c < inner_width(); ++c) inner_cell(r, c) = Cell{' ', text_attr};
  }

  // Each border cell picks its glyph by the edges it lies on: corners are tested first, then the
  // top and bottom rows take the horizontal line, and the side columns keep the vertical one.
  void draw_frame() {
    if (!framed) return;
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        if (!on_frame(r, c)) continue;
        bool top = r == 0, bottom = r == height - 1, left = c == 0, right = c == width - 1;
        std::uint8_t ch = box_vertical;
        if (top && left)
          ch = box_top_left;
        else if (top && right)
          ch = box_top_right;
        else if (bottom && left)
          ch = box_bottom_left;
        else if (bottom && right)
          ch = box_bottom_right;
        else if (top || bottom)
          ch = box_horizontal;
        outer_cell(r, c) = Cell{ch, frame_attr};
      }
    }
    // The title sits centred in the top frame row, cut to the room between the corners.
    int room = inner_width();
    int length = std::min(room, static_cast<int>(title.size()));
    // With an inside 8 wide and a 5-character title, start is 1 + 3 / 2 = 2, so the title fills
    // outer columns 2 to 6; a title longer than the room is cut and starts at column 1.
    int start = 1 + (room - length) / 2;
    for (int i = 0; i < length; ++i)
      outer_cell(0, start + i) = Cell{shown_as(title[static_cast<std::size_t>(i)]), frame_attr};
  }
};

// Copying a screen copies every window's cells along with the vector.
TextScreen::TextScreen() = default;
TextScreen::~TextScreen() = default;
TextScreen::TextScreen(const TextScreen&) = default;
TextScreen& TextScreen::operator=(const TextScreen&) = default;
TextScreen::TextScreen(TextScreen&&) noexcept = default;
TextScreen& TextScreen::operator=(TextScreen&&) noexcept = default;

TextScreen::Window* TextScreen::current_window() {
  return windows_.empty() ? nullptr : &windows_.back();
}

const TextScreen::Window* TextScreen::current_window() const {
  return windows_.empty() ? nullptr : &windows_.back();
}

void TextScreen::create(int number, std::uint8_t text_attr, std::uint8_t frame_attr,
                        std::string title, int row, int col, int height, int width) {
  // Dropping any window of the same number first keeps numbers unique, so select and exists find
  // at most one.
  std::erase_if(windows_, [number](const Window& w) { return w.number == number; });
  Window w;
  w.number = number;
  w.text_attr = text_attr;
  w.frame_attr = frame_attr;
  w.framed = frame_attr != 0;
  w.title = std::move(title);
  // Clipping works on the edges: a window at column 70 with width 20 gets right edge min(90, 80) =
  // 80 and so width 10; one at row 30 gets top and bottom both 25 and height 0.
  int top = std::clamp(row, 0, rows);
  int left = std::clamp(col, 0, cols);
  int bottom = std::clamp(row + std::max(0, height), 0, rows);
  int right = std::clamp(col + std::max(0, width), 0, cols);
  w.row = top;
  w.col = left;
  w.height = std::max(0, bottom - top);
  w.width = std::max(0, right - left);
  // Cells start as blanks in the text attribute; draw_frame then overwrites the border cells.
  w.cells.assign(static_cast<std::size_t>(w.height * w.width), Cell{' ', text_attr});
  w.draw_frame();
  // Pushing last makes the new window topmost and current.
  windows_.push_back(std::move(w));
  ++version_;
}

bool TextScreen::select(int number) {
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [number](const Window& w) { return w.number == number; });
  if (found == windows_.end()) return false;
  // Moving the window to the end of the list puts it on top and makes it current.
  std::rotate(found, found + 1, windows_.end());
  ++version_;
  return true;
}

int TextScreen::current() const {
  const Window* w = current_window();
  return w ? w->number : 0;
}

bool TextScreen::exists(int number) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [number](const Window& w) { return w.number == number; });
}

void TextScreen::remove() {
  if (windows_.empty()) return;
  // Only the top window can be removed; a window lower down must be selected first.
  windows_.pop_back();
  ++version_;
}

void TextScreen::remove_all() {
  windows_.clear();
  ++version_;
}

void TextScreen::clear() {
  Window* w = current_window();
  if (!w) return;
  w->clear_inside();
  w->cursor_row = 0;
  w->cursor_col = 0;
  ++version_;
}

void TextScreen::field_text(int row, int col, int length, std::string_view text) {
  Window* w = current_window();
  if (!w) return;
  // Cells past the end of `text` get blanks, so an empty string erases the field; only characters
  // change, attributes stay.
  for (int i = 0; i < length; ++i) {
    if (!w->inside(row, col + i)) continue;
    auto index = static_cast<std::size_t>(i);
    w->inner_cell(row, col + i).ch = index < text.size() ? shown_as(text[index]) : ' ';
  }
  ++version_;
}

void TextScreen::field_attr(int row, int col, int length, std::uint8_t attr) {
  Window* w = current_window();
  if (!w) return;
  for (int i = 0; i < length; ++i)
    if (w->inside(row, col + i)) w->inner_cell(row, col + i).attr = attr;
  ++version_;
}

void TextScreen::put_char(int row, int col, std::uint8_t ch) {
  Window* w = current_window();
  if (!w || !w->inside(row, col)) return;
  w->inner_cell(row, col).ch = ch;
  ++version_;
}

void TextScreen::put_attr(int row, int col, std::uint8_t attr) {
  Window* w = current_window();
  if (!w || !w->inside(row, col)) return;
  w->inner_cell(row, col).attr = attr;
  ++version_;
}

Cell TextScreen::cell(int row, int col) const {
  const Window* w = current_window();
  if (!w || !w->inside(row, col)) return Cell{};
  // Positions outside the inside give a default Cell rather than a frame cell.
  return w->outer_cell(row + w->inset(), col + w->inset());
}

void TextScreen::set_cursor(int row, int col) {
  Window* w = current_window();
  if (!w) return;
  // The cursor is held inside the window: with an inside 3 x 8, set_cursor(5, -1) stores (2, 0),
  // and an empty inside pins it at (0, 0).
  w->cursor_row = std::clamp(row, 0, std::max(0, w->inner_height() - 1));
  w->cursor_col = std::clamp(col, 0, std::max(0, w->inner_width() - 1));
  ++version_;
}

int TextScreen::inner_height() const {
  const Window* w = current_window();
  return w ? w->inner_height() : 0;
}

int TextScreen::inner_width() const {
  const Window* w = current_window();
  return w ? w->inner_width() : 0;
}

int TextScreen::cursor_row() const {
  const Window* w = current_window();
  return w ? w->cursor_row : 0;
}

int TextScreen::cursor_col() const {
  const Window* w = current_window();
  return w ? w->cursor_col : 0;
}

bool TextScreen::framed() const {
  const Window* w = current_window();
  return w && w->framed;
}

std::uint8_t TextScreen::text_attr() const {
  const Window* w = current_window();
  return w ? w->text_attr : 0;
}

std::uint8_t TextScreen::frame_attr() const {
  const Window* w = current_window();
  return w ? w->frame_attr : 0;
}

void TextScreen::set_text_attr(std::uint8_t attr) {
  Window* w = current_window();
  if (!w) return;
  // Cells written with another attribute (highlights, marks) keep it.
  for (int r = 0; r < w->inner_height(); ++r)
    for (int c = 0; c < w->inner_width(); ++c) {
      Cell& cell = w->inner_cell(r, c);
      if (cell.attr == w->text_attr) cell.attr = attr;
    }
  // Replaced only after the loop, which compares each cell against the old value.
  w->text_attr = attr;
  ++version_;
}

void TextScreen::set_frame_attr(std::uint8_t attr) {
  Window* w = current_window();
  // A window created without a frame has none to recolour; giving it one would shrink its inside.
  if (!w || !w->framed) return;
  w->frame_attr = attr;
  for (int r = 0; r < w->height; ++r)
    for (int c = 0; c < w->width; ++c)
      if (w->on_frame(r, c)) w->outer_cell(r, c).attr = attr;
  ++version_;
}

Cell TextScreen::screen_cell(int row, int col) const {
  // Scanning from the top window down, the first outer rectangle, frame included, that covers the
  // spot wins, so upper windows hide lower ones.
  for (auto w = windows_.rbegin(); w != windows_.rend(); ++w) {
    int r = row - w->row;
    int c = col - w->col;
    if (r >= 0 && c >= 0 && r < w->height && c < w->width) return w->outer_cell(r, c);
  }
  return blank_screen_cell;
}

bool TextScreen::screen_cursor(int& row, int& col) const {
  const Window* w = current_window();
  // An empty inside has no cell for the cursor to sit on, so none is reported.
  if (!w || w->inner_height() == 0 || w->inner_width() == 0) return false;
  row = w->row + w->inset() + w->cursor_row;
  col = w->col + w->inset() + w->cursor_col;
  return true;
}

std::string TextScreen::screen_row_text(int row) const {
  std::string text;
  text.reserve(cols);
  // Each code page 437 byte is passed through unchanged as a char, so box characters appear as
  // their raw bytes.
  for (int c = 0; c < cols; ++c) text.push_back(static_cast<char>(screen_cell(row, c).ch));
  return text;
}

}  // namespace qv
