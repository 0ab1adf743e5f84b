#include "textui/widget_colour.h"

#include <algorithm>
#include <string>

#include "textui/widget_keys.h"

namespace qv {

namespace {

// The picker: every foreground (16 columns) on every background (8 rows), each shown as a
// sample three cells wide, the chosen one in brackets; a line of help below.
constexpr int sample_width = 3;
constexpr int picker_inner_height = 9;
constexpr int picker_inner_width = 16 * sample_width;
constexpr int picker_height = picker_inner_height + 2;
constexpr int picker_width = picker_inner_width + 2;
constexpr int picker_row = (TextScreen::rows - picker_height) / 2;
constexpr int picker_col = (TextScreen::cols - picker_width) / 2;
constexpr std::uint8_t picker_text_attr = 0x07;
constexpr std::uint8_t picker_frame_attr = 0x0F;
constexpr int first_picker_number = 90;

std::uint8_t attr_at(int background, int foreground) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

void draw_picker(TextScreen& screen, int background, int foreground) {
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      bool chosen = bg == background && fg == foreground;
      int col = fg * sample_width;
      screen.field_text(bg, col, sample_width, chosen ? "[X]" : " X ");
      screen.field_attr(bg, col, sample_width, attr_at(bg, fg));
    }
  }
  screen.field_text(8, 0, picker_inner_width, " Arrows choose, Enter applies, Esc keeps");
  screen.set_cursor(background, foreground * sample_width + 1);
}

// A window number no one else uses, so the picker never replaces a window of the caller's.
int free_window_number(const TextScreen& screen) {
  int number = first_picker_number;
  while (screen.exists(number)) ++number;
  return number;
}

}  // namespace

void choose_colour(TextScreen& screen, KeySource& keys, ColourTarget target) {
  int owner = screen.current();
  if (owner == 0) return;
  std::uint8_t old_attr = target == ColourTarget::text ? screen.text_attr() : screen.frame_attr();
  int background = (old_attr >> 4) & 0x07;
  int foreground = old_attr & 0x0F;

  const char* title = target == ColourTarget::text ? " Text colour " : " Frame colour ";
  screen.create(free_window_number(screen), picker_text_attr, picker_frame_attr, title, picker_row,
                picker_col, picker_height, picker_width);
  bool apply = false;
  for (;;) {
    draw_picker(screen, background, foreground);
    WidgetKey k = read_widget_key(keys);
    if (k.is_escape()) break;
    if (k.is(key::enter)) {
      apply = true;
      break;
    }
    if (k.is_scan(key::up)) background = std::max(0, background - 1);
    if (k.is_scan(key::down)) background = std::min(7, background + 1);
    if (k.is_scan(key::left)) foreground = std::max(0, foreground - 1);
    if (k.is_scan(key::right)) foreground = std::min(15, foreground + 1);
  }
  // The picker was on top of the caller's window, so removing it makes that window current.
  screen.remove();
  if (!apply) return;
  std::uint8_t chosen = attr_at(background, foreground);
  if (target == ColourTarget::text) {
    screen.set_text_attr(chosen);
  } else {
    screen.set_frame_attr(chosen);
  }
}

}  // namespace qv
