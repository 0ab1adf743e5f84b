// Draws the editor into the current window: a header line with the file name, the cursor's
// place and the modes, then as many text lines as fit, scrolled to keep the cursor in sight.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "textui/editor_text.h"
#include "textui/text_screen.h"

namespace qv {

struct EditorStatus {
  std::string_view file_name;
  bool insert_mode = true;
  bool auto_indent = true;
  // Shown instead of the file name until the next key ("Not found", a key prefix's hint).
  std::string_view message;
};

using TextRange = std::pair<TextPos, TextPos>;

class EditorView {
 public:
  explicit EditorView(TextScreen& screen) : screen_(screen) {}

  // The window's first row is the header unless the window is a single row high.
  int first_text_row() const { return screen_.inner_height() > 1 ? 1 : 0; }
  int text_rows() const { return screen_.inner_height() - first_text_row(); }
  int top() const { return top_; }
  int left() const { return left_; }

  // Moves the view by whole lines (page keys); draw then brings the cursor back in sight.
  void scroll_lines(int lines, const EditorText& text);
  // Draws everything; `found` is a match shown like a block.
  void draw(const EditorText& text, const EditorStatus& status,
            std::optional<TextRange> found = std::nullopt);

 private:
  void follow_cursor(const EditorText& text);
  void draw_header(const EditorText& text, const EditorStatus& status);
  void draw_line(const EditorText& text, int n, int row, std::optional<TextRange> marked);

  TextScreen& screen_;
  int top_ = 0;   // first line shown
  int left_ = 0;  // first screen column shown
};

// The header's and the marked text's attribute: the window's colours reversed.
std::uint8_t editor_highlight(std::uint8_t text_attr);

}  // namespace qv
