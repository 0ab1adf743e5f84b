/*
 * Draws an EditorText into the current TextScreen window and keeps the view's first line and first
 * screen column. draw first calls follow_cursor to scroll just enough to show the cursor. It then
 * writes the header when the window has more than one row, then every text row, and last places
 * the screen cursor relative to the scrolled view. scroll_lines only moves top_; the next draw
 * pulls the view back if the cursor has left it.
 */
#include "textui/editor_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "textui/widget_keys.h"

namespace qv {

std::uint8_t editor_highlight(std::uint8_t text_attr) { return reversed_attr(text_attr); }

void EditorView::scroll_lines(int lines, const EditorText& text) {
  int last_top = std::max(0, text.line_count() - text_rows());
  top_ = std::clamp(top_ + lines, 0, last_top);
}

void EditorView::follow_cursor(const EditorText& text) {
  TextPos cursor = text.cursor();
  int rows = std::max(1, text_rows());
  if (cursor.line < top_) top_ = cursor.line;
  if (cursor.line >= top_ + rows) top_ = cursor.line - rows + 1;
  // Columns are screen columns, so a tab before the cursor counts as its expanded width.
  int column = display_column(text.line(cursor.line), cursor.col);
  int width = std::max(1, screen_.inner_width());
  if (column < left_) left_ = column;
  if (column >= left_ + width) left_ = column - width + 1;
}

void EditorView::draw(const EditorText& text, const EditorStatus& status,
                      std::optional<TextRange> found) {
  follow_cursor(text);
  if (first_text_row() > 0) draw_header(text, status);
  // A search match is highlighted instead of the block, not alongside it.
  std::optional<TextRange> marked = found ? found : text.block();
  for (int row = 0; row < text_rows(); ++row) draw_line(text, top_ + row, row, marked);
  TextPos cursor = text.cursor();
  screen_.set_cursor(first_text_row() + cursor.line - top_,
                     display_column(text.line(cursor.line), cursor.col) - left_);
}

void EditorView::draw_header(const EditorText& text, const EditorStatus& status) {
  int width = screen_.inner_width();
  std::string header;
  if (!status.message.empty()) {
    header = " " + std::string(status.message);
  } else {
    TextPos cursor = text.cursor();
    char place[80];
    std::snprintf(place, sizeof place, "Line %-5d Col %-4d %-9s %-6s %c ", cursor.line + 1,
                  display_column(text.line(cursor.line), cursor.col) + 1,
                  status.insert_mode ? "Insert" : "Overwrite", status.auto_indent ? "Indent" : "",
                  text.modified() ? '*' : ' ');
    std::string right = place;
    std::string name = " " + std::string(status.file_name);
    // The name gets what is left after the place text and one separating blank, and is cut to fit.
    int room = std::max(0, width - static_cast<int>(right.size()) - 1);
    if (static_cast<int>(name.size()) > room) name.resize(static_cast<std::size_t>(room));
    header = name + std::string(static_cast<std::size_t>(room + 1) - name.size(), ' ') + right;
  }
  screen_.field_text(0, 0, width, header);
  screen_.field_attr(0, 0, width, editor_highlight(screen_.text_attr()));
}

void EditorView::draw_line(const EditorText& text, int n, int row,
                           std::optional<TextRange> marked) {
  int width = screen_.inner_width();
  int screen_row = first_text_row() + row;
  // Rows past the last line are drawn blank.
  std::string shown = n < text.line_count() ? expand_tabs(text.line(n)) : std::string{};
  std::string_view visible = shown;
  // Horizontal scrolling drops the first left_ screen columns of the expanded line.
  visible.remove_prefix(std::min(visible.size(), static_cast<std::size_t>(left_)));
  screen_.field_text(screen_row, 0, width, visible);
  screen_.field_attr(screen_row, 0, width, screen_.text_attr());
  if (!marked || n < marked->first.line || n > marked->second.line) return;
  // A marked line end shows as one marked cell after the line.
  int from = n == marked->first.line ? display_column(text.line(n), marked->first.col) : 0;
  int to = n == marked->second.line ? display_column(text.line(n), marked->second.col)
                                    : static_cast<int>(shown.size()) + 1;
  screen_.field_attr(screen_row, from - left_, to - from, editor_highlight(screen_.text_attr()));
}

}  // namespace qv
