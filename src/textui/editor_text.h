// The editor's text apart from the screen and the keys: lines, cursor, block marks and undo,
// so that every editing operation can be tested directly.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// A place in the text: a line and a byte offset in it. Tabs stay single bytes in the text, so
// this is not a screen column; display_column gives that.
struct TextPos {
  int line = 0;
  int col = 0;
  auto operator<=>(const TextPos&) const = default;
};

// Tab characters are shown up to the next multiple of this; the Tab key inserts blanks to it.
inline constexpr int tab_width = 8;

// The screen column where byte `col` of `line` is shown, tabs expanded.
int display_column(std::string_view line, int col);
// The byte of `line` shown at screen column `column`, or the nearest one before it; the line's
// length when the line is shorter.
int byte_at_column(std::string_view line, int column);
// The line as shown: every tab expanded into blanks.
std::string expand_tabs(std::string_view line);

class EditorText {
 public:
  // "\r\n" is read as "\n"; the text never has fewer than one (possibly empty) line.
  explicit EditorText(std::string_view text);

  std::string text() const;
  int line_count() const { return static_cast<int>(lines_.size()); }
  const std::string& line(int n) const { return lines_[static_cast<std::size_t>(n)]; }
  TextPos cursor() const { return cursor_; }
  // Changed since loading; undoing every change clears it again.
  bool modified() const { return modified_; }

  // Moves. None changes the text; each ends a run of typing that undo takes back as a whole.
  void move_to(TextPos pos);  // clamped into the text
  void left();
  void right();
  // Up and down keep the screen column the vertical moves started from.
  void up(int lines = 1);
  void down(int lines = 1);
  void line_start();
  void line_end();
  void text_start();
  void text_end();
  void word_left();
  void word_right();
  void go_to_line(int number);  // 1-based, clamped

  // Edits at the cursor. Every edit removes the block marks.
  void type(char c, bool overwrite);
  void new_line(bool auto_indent);
  void backspace();    // at a line's start joins it to the line above
  void delete_char();  // at a line's end joins the next line to it
  void tab();          // blanks up to the next tab stop
  // Removes the cursor's line and returns it with its line end; the last line is only
  // emptied (and given back without a line end).
  std::string delete_line();
  // Inserts text that may hold line ends; the cursor ends after it.
  void insert(std::string_view s);
  // Replaces `length` bytes at `at` (within one line) and puts the cursor after the new text.
  void replace(TextPos at, int length, std::string_view with);

  // The block runs from the begin mark up to (not including) the end mark; there is none
  // unless both are set and the end lies after the begin.
  void mark_begin() { begin_mark_ = cursor_; }
  void mark_end() { end_mark_ = cursor_; }
  void mark_line();  // the cursor's line with its line end
  void unmark();
  std::optional<std::pair<TextPos, TextPos>> block() const;
  std::string block_text() const;
  bool delete_block();  // false when there is no block
  // Moves the block to the cursor, where it stays marked; false when there is no block or
  // the cursor lies inside it.
  bool move_block();

  // The first match of a one-line pattern at or after `from`; with `wrap`, the search goes on
  // from the start of the text up to `from`.
  std::optional<TextPos> find(std::string_view pattern, TextPos from, bool wrap) const;

  // Takes back the last change (a run of typing or erasing counts as one); false when none
  // is left.
  bool undo();
  // Between these, all changes are taken back by one undo (a replace through the whole text).
  void begin_group();
  void end_group();

 private:
  enum class Change { other, typing, erasing };
  struct Snapshot {
    std::vector<std::string> lines;
    TextPos cursor;
    std::optional<TextPos> begin_mark;
    std::optional<TextPos> end_mark;
    bool modified;
    std::size_t bytes;
  };

  std::string& current_line() { return lines_[static_cast<std::size_t>(cursor_.line)]; }
  int line_length(int n) const { return static_cast<int>(line(n).size()); }
  TextPos clamp(TextPos pos) const;
  void moved();
  // Called before every change: remembers the text for undo and marks it modified.
  void changing(Change kind);
  void erase_range(TextPos from, TextPos to);
  std::string range_text(TextPos from, TextPos to) const;

  std::vector<std::string> lines_;
  TextPos cursor_;
  std::optional<int> goal_column_;
  std::optional<TextPos> begin_mark_;
  std::optional<TextPos> end_mark_;
  bool modified_ = false;

  std::vector<Snapshot> undo_;
  std::size_t undo_bytes_ = 0;
  Change last_change_ = Change::other;
  int group_depth_ = 0;
  bool group_saved_ = false;
};

}  // namespace qv
