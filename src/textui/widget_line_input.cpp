#include "textui/widget_line_input.h"

#include <string>

#include "textui/widget_colour.h"
#include "textui/widget_keys.h"

namespace qv {

namespace {

// The line being typed, shown from the cursor's place to the end of its row; a line longer
// than that room scrolls sideways so the cursor stays in view.
class LineField {
 public:
  explicit LineField(TextScreen& screen)
      : screen_(screen),
        row_(screen.cursor_row()),
        col_(screen.cursor_col()),
        room_(screen.inner_width() - screen.cursor_col()) {}

  bool handle(const WidgetKey& k) {
    if (k.is_char()) {
      text_.insert(pos_, 1, static_cast<char>(k.code));
      ++pos_;
    } else if (k.is(key::backspace)) {
      if (pos_ > 0) text_.erase(--pos_, 1);
    } else if (k.is_scan(key::del)) {
      if (pos_ < text_.size()) text_.erase(pos_, 1);
    } else if (k.is_scan(key::left)) {
      if (pos_ > 0) --pos_;
    } else if (k.is_scan(key::right)) {
      if (pos_ < text_.size()) ++pos_;
    } else if (k.is_scan(key::home)) {
      pos_ = 0;
    } else if (k.is_scan(key::end)) {
      pos_ = text_.size();
    } else {
      return false;
    }
    return true;
  }

  void show() {
    if (room_ <= 0) return;
    auto room = static_cast<std::size_t>(room_);
    if (pos_ < first_) first_ = pos_;
    if (pos_ >= first_ + room) first_ = pos_ - room + 1;
    screen_.field_text(row_, col_, room_, std::string_view(text_).substr(first_));
    screen_.set_cursor(row_, col_ + static_cast<int>(pos_ - first_));
  }

  std::string take() { return std::move(text_); }

 private:
  TextScreen& screen_;
  int row_;
  int col_;
  int room_;
  std::string text_;
  std::size_t pos_ = 0;    // cursor index in text_
  std::size_t first_ = 0;  // first index shown
};

}  // namespace

std::optional<std::string> read_line_in_window(TextScreen& screen, KeySource& keys) {
  LineField field(screen);
  field.show();
  for (;;) {
    WidgetKey k = read_widget_key(keys);
    if (k.is_escape()) return std::nullopt;
    if (k.is(key::enter)) return field.take();
    if (field.handle(k)) field.show();
  }
}

}  // namespace qv
