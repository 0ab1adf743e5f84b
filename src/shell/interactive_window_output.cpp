#include "shell/interactive_window_output.h"

namespace qv {

void WindowOutput::flush() {
  if (on_flush) on_flush();
}

void WindowOutput::put(std::string_view text) {
  int width = screen_.inner_width();
  if (width <= 0 || screen_.inner_height() <= 0) return;
  // Whatever moved the cursor since (a cleared window, a line typed) says where text goes on;
  // only a line filled to its last column waits here for its wrap.
  bool waiting_to_wrap =
      col_ == width && screen_.cursor_row() == row_ && screen_.cursor_col() == width - 1;
  if (!waiting_to_wrap) {
    row_ = screen_.cursor_row();
    col_ = screen_.cursor_col();
  }
  for (char c : text) {
    if (c == '\n') {
      new_line();
      continue;
    }
    if (c == '\r') {
      col_ = 0;
      continue;
    }
    if (col_ >= width) new_line();
    screen_.put_char(row_, col_, static_cast<std::uint8_t>(c == '\t' ? ' ' : c));
    screen_.put_attr(row_, col_, screen_.text_attr());
    ++col_;
  }
  screen_.set_cursor(row_, col_ < width ? col_ : width - 1);
}

void WindowOutput::new_line() {
  col_ = 0;
  if (row_ + 1 < screen_.inner_height()) {
    ++row_;
  } else {
    row_ = screen_.inner_height() - 1;
    scroll_up();
  }
}

void WindowOutput::scroll_up() {
  int height = screen_.inner_height();
  int width = screen_.inner_width();
  for (int row = 1; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      Cell cell = screen_.cell(row, col);
      screen_.put_char(row - 1, col, cell.ch);
      screen_.put_attr(row - 1, col, cell.attr);
    }
  }
  screen_.field_text(height - 1, 0, width, "");
  screen_.field_attr(height - 1, 0, width, screen_.text_attr());
}

}  // namespace qv
