/*
 * Shows a text read-only in the current window: the text is split once into lines, then run draws
 * the visible part and reads a key, scrolling or searching, until escape. top_ and left_ are the
 * first line and column shown; scrolling clamps them, and a search moves them to show its match,
 * which draw highlights. A notice is drawn once on the bottom row, then dropped.
 */
#include "textui/widget_viewer.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "textui/widget_colour.h"
#include "textui/widget_keys.h"
#include "textui/widget_line_input.h"

namespace qv {

namespace {

constexpr std::size_t tab_width = 8;
constexpr int f3 = key::f1 + 2;

// Lines of the text with tabs expanded to the next multiple of eight and line ends dropped
// (a CR before the LF included).
std::vector<std::string> viewer_lines(std::string_view text) {
  // Starts with one empty line, so an empty text gives one empty line and lines.back() always
  // exists.
  std::vector<std::string> lines(1);
  for (char c : text) {
    std::string& line = lines.back();
    if (c == '\n') {
      // Only a CR right before the LF goes; a CR anywhere else stays in the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.emplace_back();
    } else if (c == '\t') {
      // Pads to the next multiple of tab_width: a line of 5 characters gets 3 blanks, one of 8
      // characters gets 8.
      line.append(tab_width - line.size() % tab_width, ' ');
    } else {
      line.push_back(c);
    }
  }
  // A final line end does not start a line of its own.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where `needle` first occurs in `line`, letters compared case-blind; npos when it does not.
std::size_t find_case_blind(const std::string& line, const std::string& needle) {
  // An empty needle would match at 0; search never passes one.
  auto found = std::search(line.begin(), line.end(), needle.begin(), needle.end(),
                           [](char a, char b) { return folded(a) == folded(b); });
  return found == line.end() ? std::string::npos : static_cast<std::size_t>(found - line.begin());
}

class Viewer {
 public:
  Viewer(TextScreen& screen, std::string_view text)
      : screen_(screen),
        lines_(viewer_lines(text)),
        height_(screen.inner_height()),
        width_(screen.inner_width()) {}

  void run(KeySource& keys) {
    // A window without rows or columns shows nothing; this also keeps height_ - 1, the bottom row,
    // a valid row.
    if (height_ <= 0 || width_ <= 0) return;
    for (;;) {
      draw();
      WidgetKey k = read_widget_key(keys);
      if (k.is_escape()) return;
      if (k.is('/') || k.is_scan(f3)) {
        search(keys);
      } else {
        scroll(k);
      }
    }
  }

 private:
  int line_count() const { return static_cast<int>(lines_.size()); }
  // With 100 lines and 24 rows this is 76, so the last page is full; a text shorter than the
  // window gives 0.
  int last_top() const { return std::max(0, line_count() - height_); }
  int last_left() const {
    std::size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size());
    return std::max(0, static_cast<int>(longest) - width_);
  }

  void scroll(const WidgetKey& k) {
    if (!k.extended) return;
    switch (k.code) {
      case key::up: top_ -= 1; break;
      case key::down: top_ += 1; break;
      case key::pgup: top_ -= height_; break;
      case key::pgdn: top_ += height_; break;
      case key::home:
      case key::ctrl_home:
        top_ = 0;
        left_ = 0;
        break;
      case key::end:
      case key::ctrl_end:
        top_ = last_top();
        left_ = 0;
        break;
      case key::left: left_ -= 1; break;
      case key::right: left_ += 1; break;
      case key::ctrl_left: left_ -= width_ / 2; break;
      case key::ctrl_right: left_ += width_ / 2; break;
      default: return;
    }
    // Clamping after each move keeps the window on the text: Page Down on the last page leaves
    // top_ at last_top().
    top_ = std::clamp(top_, 0, last_top());
    left_ = std::clamp(left_, 0, last_left());
  }

  void draw() {
    for (int r = 0; r < height_; ++r) {
      int index = top_ + r;
      std::string_view line;
      if (index < line_count()) line = lines_[static_cast<std::size_t>(index)];
      auto left = static_cast<std::size_t>(left_);
      screen_.field_text(r, 0, width_, left < line.size() ? line.substr(left) : "");
      // Every row's attribute is reset, which also clears the previous highlight.
      screen_.field_attr(r, 0, width_, screen_.text_attr());
    }
    if (match_line_ >= top_ && match_line_ < top_ + height_)
      screen_.field_attr(match_line_ - top_, match_col_ - left_, static_cast<int>(needle_.size()),
                         reversed_attr(screen_.text_attr()));
    // The notice overwrites the last text row once and is then forgotten, so it disappears with
    // the next key.
    if (!notice_.empty()) {
      show_on_bottom_row(notice_);
      notice_.clear();
    }
    screen_.set_cursor(0, 0);
  }

  void show_on_bottom_row(std::string_view text) {
    screen_.field_text(height_ - 1, 0, width_, text);
    screen_.field_attr(height_ - 1, 0, width_, reversed_attr(screen_.text_attr()));
  }

  // Asks for a text on the bottom row and shows its next occurrence, after the match shown
  // last, wrapping round at the end; an empty answer repeats the last search.
  void search(KeySource& keys) {
    static constexpr std::string_view prompt = "Search: ";
    show_on_bottom_row(prompt);
    // LineField takes its row, column and width from the cursor, so the cursor must sit after the
    // prompt before the input starts.
    screen_.set_cursor(height_ - 1, static_cast<int>(prompt.size()));
    std::optional<std::string> answer = read_line_in_window(screen_, keys);
    if (!answer) return;
    if (!answer->empty()) needle_ = *answer;
    if (needle_.empty()) return;
    bool match_shown = match_line_ >= top_ && match_line_ < top_ + height_;
    int start = match_shown ? match_line_ + 1 : top_;
    for (int step = 0; step < line_count(); ++step) {
      int index = (start + step) % line_count();
      std::size_t col = find_case_blind(lines_[static_cast<std::size_t>(index)], needle_);
      if (col == std::string::npos) continue;
      show_match(index, static_cast<int>(col));
      return;
    }
    // Dropping the match removes its highlight; the notice appears at the next draw.
    match_line_ = -1;
    notice_ = "Not found: " + needle_;
  }

  void show_match(int line, int col) {
    match_line_ = line;
    match_col_ = col;
    // The match line becomes the top line unless that would leave the last page partly empty.
    top_ = std::min(line, last_top());
    int length = static_cast<int>(needle_.size());
    if (col < left_) left_ = col;
    // Scrolls just far enough to show the whole match: width 80, column 100 and needle length 5
    // give left_ 25.
    if (col + length > left_ + width_) left_ = std::max(0, col + length - width_);
  }

  TextScreen& screen_;
  std::vector<std::string> lines_;
  int height_;
  int width_;
  int top_ = 0;   // first line shown
  int left_ = 0;  // first column shown
  std::string needle_;
  int match_line_ = -1;
  int match_col_ = 0;
  std::string notice_;  // shown on the bottom row until the next key
};

}  // namespace

void view_text(TextScreen& screen, KeySource& keys, std::string_view text) {
  Viewer(screen, text).run(keys);
}

}  // namespace qv
