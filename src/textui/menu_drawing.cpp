/*
 * Draws the menu bar and curtains through TextScreen and finds entries by hot key. The bar is
 * written once by draw_menu_bar; after that, move_title_highlight and move_row_highlight repaint
 * only the old and new entries, giving the old one back its plain attribute and hot-key mark.
 * draw_curtain creates window kCurtainWindow at the place fitwindow picks, writes the items,
 * highlights row 1 and draws the box on the window's outer cells. Hot-key marks toggle the
 * intensity bit, so on a highlighted entry the mark is applied to the reversed attribute.
 */
#include "textui/menu_drawing.h"

namespace qv {

namespace {

// The bright bit of a text attribute; XOR with it toggles brightness for the hot-key mark.
constexpr std::uint8_t kIntensity = 0x08;

// Code page 437 single-line box characters.
constexpr std::uint8_t kHorizontal = 0xC4;
constexpr std::uint8_t kVertical = 0xB3;
constexpr std::uint8_t kBottomLeft = 0xC0;
constexpr std::uint8_t kBottomRight = 0xD9;
constexpr std::uint8_t kTeeDown = 0xC2;
constexpr std::uint8_t kTeeRight = 0xC3;
constexpr std::uint8_t kTeeLeft = 0xB4;

int length_of(const std::string& text) { return static_cast<int>(text.size()); }

// The box is drawn inside the curtain window itself, which has no frame of its own. Its top
// corners join the menu line: a tee pointing into the bar, or a side tee at a screen edge.
void draw_curtain_box(TextScreen& screen, int height, int width, bool at_left_edge,
                      bool at_right_edge) {
  for (int col = 1; col <= width - 2; ++col) {
    screen.put_char(0, col, kHorizontal);
    screen.put_char(height - 1, col, kHorizontal);
  }
  for (int row = 1; row <= height - 2; ++row) {
    screen.put_char(row, 0, kVertical);
    screen.put_char(row, width - 1, kVertical);
  }
  screen.put_char(height - 1, 0, kBottomLeft);
  screen.put_char(height - 1, width - 1, kBottomRight);
  // A curtain under the first title touches the screen's left edge, so its top-left corner joins
  // the bar sideways.
  screen.put_char(0, 0, at_left_edge ? kTeeRight : kTeeDown);
  screen.put_char(0, width - 1, at_right_edge ? kTeeLeft : kTeeDown);
}

}  // namespace

std::size_t hotkey_mark_column(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return i;
  }
  // Empty text also gives 0; both callers here check for empty text before using the column.
  return 0;
}

void draw_hotkey_mark(TextScreen& screen, int row, int column, const std::string& text,
                      std::uint8_t attr) {
  if (text.empty()) return;
  // " eXit" written at column 10 gets its mark at column 12.
  int mark = column + static_cast<int>(hotkey_mark_column(text));
  screen.put_attr(row, mark, static_cast<std::uint8_t>(attr ^ kIntensity));
}

void draw_menu_bar(TextScreen& screen, const std::vector<Curtain>& menu, std::uint8_t attr) {
  for (const Curtain& title : menu) {
    screen.field_text(0, title.column, length_of(title.title), title.title);
    screen.field_attr(0, title.column, length_of(title.title), attr);
    draw_hotkey_mark(screen, 0, title.column, title.title, attr);
  }
}

void move_title_highlight(TextScreen& screen, const std::vector<Curtain>& menu, int from, int to,
                          std::uint8_t attr) {
  const Curtain& old_title = menu[static_cast<std::size_t>(from)];
  screen.field_attr(0, old_title.column, length_of(old_title.title), attr);
  draw_hotkey_mark(screen, 0, old_title.column, old_title.title, attr);
  const Curtain& new_title = menu[static_cast<std::size_t>(to)];
  // The new title's mark is toggled on the reversed attribute, so it stays distinct inside the
  // highlight.
  std::uint8_t highlight = reverseattr(attr);
  screen.field_attr(0, new_title.column, length_of(new_title.title), highlight);
  draw_hotkey_mark(screen, 0, new_title.column, new_title.title, highlight);
  screen.set_cursor(0, new_title.column);
}

void draw_curtain(TextScreen& screen, const Curtain& title, int width, std::uint8_t attr) {
  int count = static_cast<int>(title.items.size());
  int box_height = count + 2;
  int box_width = width + 2;
  // The box hangs from row 1, just under the bar, and moves up or left only when it would run off
  // the screen.
  ScreenPlace place = fitwindow(1, title.column, box_height, box_width);
  screen.create(kCurtainWindow, attr, 0, "", place.row, place.column, box_height, box_width);
  for (int k = 1; k <= count; ++k) {
    const std::string& item = title.items[static_cast<std::size_t>(k - 1)];
    screen.field_text(k, 1, width, item);
    draw_hotkey_mark(screen, k, 1, item, attr);
  }
  // The highlight covers the first row's hot-key mark.
  screen.field_attr(1, 1, width, reverseattr(attr));
  screen.set_cursor(1, 1);
  // The right-edge test uses the fitted column, so a curtain pushed left against the last column
  // also gets a side tee there.
  draw_curtain_box(screen, box_height, box_width, title.column == 0,
                   place.column + box_width - 1 == TextScreen::cols - 1);
}

void move_row_highlight(TextScreen& screen, const Curtain& title, int width, int from, int to,
                        std::uint8_t attr) {
  screen.field_attr(from, 1, width, attr);
  // The old row gets its plain attribute and mark back; the new row is only reversed, as row 1 is
  // when the curtain opens.
  draw_hotkey_mark(screen, from, 1, title.items[static_cast<std::size_t>(from - 1)], attr);
  screen.field_attr(to, 1, width, reverseattr(attr));
  screen.set_cursor(to, 1);
}

std::uint8_t reverseattr(std::uint8_t attr) {
  // 0x1F, bright white on blue, becomes 0x79: background 1 moves down, foreground 7 moves up, and
  // 0x08 stays.
  return static_cast<std::uint8_t>(((attr & 0x07) << 4) + ((attr & 0x70) >> 4) + (attr & 0x08));
}

ScreenPlace fitwindow(int row, int column, int height, int width) {
  // With 25 rows, a 10-row window asked for row 20 moves to row 15; one asked for row 15 also
  // lands on 15, through the fallback.
  bool row_fits = row < TextScreen::rows - height;
  bool column_fits = column < TextScreen::cols - width;
  return {row_fits ? row : TextScreen::rows - height,
          column_fits ? column : TextScreen::cols - width};
}

int hotkey_search(const std::vector<std::string>& texts, int code) {
  // Lower-case letters are raised by 32 to compare with capital hot keys; other codes stay as they
  // are.
  int upper = code >= 'a' && code <= 'z' ? code - 32 : code;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    std::size_t mark = hotkey_mark_column(text);
    bool has_hotkey = !text.empty() && text[mark] >= 'A' && text[mark] <= 'Z';
    if (has_hotkey && static_cast<unsigned char>(text[mark]) == upper) return static_cast<int>(i);
  }
  int lower = code >= 'A' && code <= 'Z' ? code + 32 : code;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Second pass: any byte of any text, read unsigned so codes 128-255 can match.
    for (unsigned char c : texts[i]) {
      if (c == lower) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace qv
