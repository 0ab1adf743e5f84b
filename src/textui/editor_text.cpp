/*
 * Holds the editor's text as a vector of lines without their line ends, with a cursor, optional
 * block marks and an undo stack of whole-text snapshots. Every editing method calls changing()
 * before altering lines_; changing() saves a snapshot, marks the text modified and clears the
 * marks. A run of typing or of erasing shares one snapshot, and begin_group/end_group make a
 * series of changes share one too. Moves go through move_to() or moved(), which end such a run and
 * forget the goal column that up() and down() keep.
 */
#include "textui/editor_text.h"

#include <algorithm>

namespace qv {
namespace {

// Undo keeps this many changes, fewer when they would hold more than this many bytes of text
// (every level is a copy of the whole text, and the Output window's file can be large).
constexpr std::size_t undo_levels = 200;
// 64 MiB. The oldest snapshots go first, but the newest is kept even when it alone passes the
// limit.
constexpr std::size_t undo_byte_limit = std::size_t{64} << 20;

// A tab reaches the next multiple of tab_width; with a width of 8, a tab at column 3 takes 5
// columns.
int width_at(char c, int column) { return c == '\t' ? tab_width - column % tab_width : 1; }

// Letters, digits, "_" and every byte above 127 (the accented letters of code page 437).
bool is_word_byte(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 128 || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
         (u >= 'A' && u <= 'Z');
}

// Starts with one empty line, so empty text gives one line and a trailing '\n' gives an empty last
// line. A '\r' directly before '\n' is dropped, while a lone '\r' stays in the line.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace

// A col past the line end counts only the bytes the line has.
int display_column(std::string_view line, int col) {
  int column = 0;
  int end = std::min(col, static_cast<int>(line.size()));
  for (int i = 0; i < end; ++i) column += width_at(line[static_cast<std::size_t>(i)], column);
  return column;
}

// Returns the first byte whose display span passes `column`, so a column inside a tab lands on the
// tab. For example, "a\tb" with tab width 8 and column 5 gives byte 1. Columns past the end give
// the line length.
int byte_at_column(std::string_view line, int column) {
  int shown = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    shown += width_at(line[i], shown);
    if (shown > column) return static_cast<int>(i);
  }
  return static_cast<int>(line.size());
}

std::string expand_tabs(std::string_view line) {
  std::string shown;
  for (char c : line) {
    if (c == '\t') {
      shown.append(static_cast<std::size_t>(width_at(c, static_cast<int>(shown.size()))), ' ');
    } else {
      shown += c;
    }
  }
  return shown;
}

EditorText::EditorText(std::string_view text) : lines_(split_lines(text)) {}

std::string EditorText::text() const {
  std::string joined;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines_[i];
  }
  return joined;
}

// There is always at least one line, since split_lines and every edit keep one, so line_count() -
// 1 is never negative.
TextPos EditorText::clamp(TextPos pos) const {
  pos.line = std::clamp(pos.line, 0, line_count() - 1);
  pos.col = std::clamp(pos.col, 0, line_length(pos.line));
  return pos;
}

void EditorText::moved() {
  goal_column_.reset();
  last_change_ = Change::other;
}

void EditorText::move_to(TextPos pos) {
  moved();
  cursor_ = clamp(pos);
}

void EditorText::left() {
  if (cursor_.col > 0) {
    move_to({cursor_.line, cursor_.col - 1});
  } else if (cursor_.line > 0) {
    move_to({cursor_.line - 1, line_length(cursor_.line - 1)});
  }
}

void EditorText::right() {
  if (cursor_.col < line_length(cursor_.line)) {
    move_to({cursor_.line, cursor_.col + 1});
  } else if (cursor_.line + 1 < line_count()) {
    move_to({cursor_.line + 1, 0});
  }
}

void EditorText::up(int lines) { down(-lines); }

void EditorText::down(int lines) {
  // The goal column is read before moved() clears it and is set again afterwards. Successive up
  // and down moves therefore keep the original column across shorter lines.
  int goal = goal_column_ ? *goal_column_ : display_column(line(cursor_.line), cursor_.col);
  moved();
  goal_column_ = goal;
  cursor_.line = std::clamp(cursor_.line + lines, 0, line_count() - 1);
  cursor_.col = byte_at_column(line(cursor_.line), goal);
}

void EditorText::line_start() { move_to({cursor_.line, 0}); }

void EditorText::line_end() { move_to({cursor_.line, line_length(cursor_.line)}); }

void EditorText::text_start() { move_to({0, 0}); }

void EditorText::text_end() { move_to({line_count() - 1, line_length(line_count() - 1)}); }

void EditorText::word_left() {
  const std::string& s = line(cursor_.line);
  int c = cursor_.col;
  if (c == 0) {
    left();
    return;
  }
  while (c > 0 && !is_word_byte(s[static_cast<std::size_t>(c - 1)])) --c;
  while (c > 0 && is_word_byte(s[static_cast<std::size_t>(c - 1)])) --c;
  move_to({cursor_.line, c});
}

void EditorText::word_right() {
  const std::string& s = line(cursor_.line);
  int c = cursor_.col;
  int length = line_length(cursor_.line);
  if (c == length) {
    right();
    return;
  }
  while (c < length && is_word_byte(s[static_cast<std::size_t>(c)])) ++c;
  while (c < length && !is_word_byte(s[static_cast<std::size_t>(c)])) ++c;
  move_to({cursor_.line, c});
}

void EditorText::go_to_line(int number) { move_to({number - 1, 0}); }

void EditorText::changing(Change kind) {
  // A run continues only when typing or erasing repeats with no move between, because moved()
  // resets last_change_. Undo then removes the whole run. Inside a group only the first change
  // saves a snapshot.
  bool continues_run = kind != Change::other && kind == last_change_;
  last_change_ = kind;
  goal_column_.reset();
  if (group_depth_ > 0 && group_saved_) return;
  if (!continues_run) {
    std::size_t bytes = 0;
    // An estimate: each line's bytes plus its string object.
    for (const std::string& l : lines_) bytes += l.size() + sizeof(std::string);
    undo_.push_back({lines_, cursor_, begin_mark_, end_mark_, modified_, bytes});
    undo_bytes_ += bytes;
    while (undo_.size() > undo_levels || (undo_bytes_ > undo_byte_limit && undo_.size() > 1)) {
      undo_bytes_ -= undo_.front().bytes;
      undo_.erase(undo_.begin());
    }
  }
  if (group_depth_ > 0) group_saved_ = true;
  modified_ = true;
  unmark();
}

void EditorText::type(char c, bool overwrite) {
  changing(Change::typing);
  auto col = static_cast<std::size_t>(cursor_.col);
  std::string& s = current_line();
  // Overwrite replaces the byte under the cursor, but at the line end it still inserts.
  if (overwrite && col < s.size()) {
    s[col] = c;
  } else {
    s.insert(col, 1, c);
  }
  ++cursor_.col;
}

void EditorText::new_line(bool auto_indent) {
  changing(Change::other);
  std::string& s = current_line();
  auto col = static_cast<std::size_t>(cursor_.col);
  std::string indent;
  if (auto_indent) {
    // find_first_not_of gives npos for an all-blank line, and min caps the indent at the cursor,
    // so splitting inside the leading blanks copies only those before it.
    std::size_t blanks = std::min(s.find_first_not_of(" \t"), col);
    indent = s.substr(0, blanks);
  }
  std::string rest = indent + s.substr(col);
  s.erase(col);
  lines_.insert(lines_.begin() + cursor_.line + 1, std::move(rest));
  cursor_ = {cursor_.line + 1, static_cast<int>(indent.size())};
}

void EditorText::backspace() {
  // At the very start of the text nothing changes and no snapshot is taken.
  if (cursor_ == TextPos{0, 0}) return;
  changing(Change::erasing);
  if (cursor_.col > 0) {
    current_line().erase(static_cast<std::size_t>(cursor_.col - 1), 1);
    --cursor_.col;
  } else {
    // At column 0 the line joins the one above, and the cursor lands where they meet.
    TextPos joint{cursor_.line - 1, line_length(cursor_.line - 1)};
    erase_range(joint, cursor_);
    cursor_ = joint;
  }
}

void EditorText::delete_char() {
  // At the line end Del joins the next line; on the last line it does nothing.
  if (cursor_.col == line_length(cursor_.line)) {
    if (cursor_.line + 1 == line_count()) return;
    changing(Change::erasing);
    erase_range(cursor_, {cursor_.line + 1, 0});
  } else {
    changing(Change::erasing);
    current_line().erase(static_cast<std::size_t>(cursor_.col), 1);
  }
}

void EditorText::tab() {
  changing(Change::typing);
  // Inserts spaces, not a tab, up to the next stop in display columns; tab width 8 at display
  // column 10 gives 6 blanks.
  int blanks = tab_width - display_column(line(cursor_.line), cursor_.col) % tab_width;
  current_line().insert(static_cast<std::size_t>(cursor_.col), static_cast<std::size_t>(blanks),
                        ' ');
  cursor_.col += blanks;
}

std::string EditorText::delete_line() {
  // The removed line comes back with its '\n', so gathered lines paste back as whole lines. The
  // last line is only emptied, and an empty last line is left alone with no snapshot.
  bool last = cursor_.line + 1 == line_count();
  if (last && line(cursor_.line).empty()) return {};
  changing(Change::other);
  std::string removed = line(cursor_.line);
  if (last) {
    current_line().clear();
  } else {
    removed += '\n';
    lines_.erase(lines_.begin() + cursor_.line);
  }
  cursor_.col = 0;
  return removed;
}

void EditorText::insert(std::string_view s) {
  if (s.empty()) return;
  changing(Change::other);
  // The first part joins the text before the cursor, and the old rest of the line follows the last
  // part, where the cursor ends. For example, inserting "x\ny" at column 2 of "abcd" gives "abx"
  // and "ycd", with the cursor at column 1.
  std::vector<std::string> parts = split_lines(s);
  std::string& first = current_line();
  auto col = static_cast<std::size_t>(cursor_.col);
  std::string tail = first.substr(col);
  first.erase(col);
  first += parts.front();
  if (parts.size() == 1) {
    cursor_.col = static_cast<int>(first.size());
    first += tail;
    return;
  }
  int end_col = static_cast<int>(parts.back().size());
  parts.back() += tail;
  lines_.insert(lines_.begin() + cursor_.line + 1, parts.begin() + 1, parts.end());
  cursor_ = {cursor_.line + static_cast<int>(parts.size()) - 1, end_col};
}

void EditorText::replace(TextPos at, int length, std::string_view with) {
  changing(Change::other);
  std::string& s = lines_[static_cast<std::size_t>(at.line)];
  s.replace(static_cast<std::size_t>(at.col), static_cast<std::size_t>(length), with);
  // The cursor goes just past the replacement, so the next search in replace() starts after it and
  // cannot match inside the new text.
  cursor_ = {at.line, at.col + static_cast<int>(with.size())};
}

void EditorText::mark_line() {
  begin_mark_ = TextPos{cursor_.line, 0};
  // A line is marked up to the next line's start, so its line end goes with it; the last line has
  // none, so its block ends at the line end.
  end_mark_ = cursor_.line + 1 < line_count() ? TextPos{cursor_.line + 1, 0}
                                              : TextPos{cursor_.line, line_length(cursor_.line)};
}

void EditorText::unmark() {
  begin_mark_.reset();
  end_mark_.reset();
}

std::optional<std::pair<TextPos, TextPos>> EditorText::block() const {
  // Marks in reverse order, or at the same place, count as no block.
  if (!begin_mark_ || !end_mark_ || !(*begin_mark_ < *end_mark_)) return std::nullopt;
  return std::pair{*begin_mark_, *end_mark_};
}

std::string EditorText::range_text(TextPos from, TextPos to) const {
  if (from.line == to.line) {
    return line(from.line).substr(static_cast<std::size_t>(from.col),
                                  static_cast<std::size_t>(to.col - from.col));
  }
  std::string s = line(from.line).substr(static_cast<std::size_t>(from.col));
  for (int n = from.line + 1; n < to.line; ++n) s += '\n' + line(n);
  return s + '\n' + line(to.line).substr(0, static_cast<std::size_t>(to.col));
}

void EditorText::erase_range(TextPos from, TextPos to) {
  // Keeps the head of the first line and the tail of the last, so the line end at every line
  // crossed is removed too.
  std::string joined = line(from.line).substr(0, static_cast<std::size_t>(from.col)) +
                       line(to.line).substr(static_cast<std::size_t>(to.col));
  lines_[static_cast<std::size_t>(from.line)] = std::move(joined);
  lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
}

std::string EditorText::block_text() const {
  auto b = block();
  return b ? range_text(b->first, b->second) : std::string{};
}

bool EditorText::delete_block() {
  auto b = block();
  if (!b) return false;
  changing(Change::other);
  erase_range(b->first, b->second);
  cursor_ = b->first;
  return true;
}

bool EditorText::move_block() {
  auto b = block();
  if (!b) return false;
  auto [from, to] = *b;
  // A cursor at either edge of the block puts it back where it was.
  if (from < cursor_ && cursor_ < to) return false;
  std::string moving = range_text(from, to);
  TextPos target = cursor_;
  // The text after the block shifts up and left once the block is taken out.
  if (to <= target) {
    if (target.line == to.line) {
      // For example, with a block from (2,4) to (5,1) and the cursor at (5,7), the spot becomes
      // (2,10); a cursor on a later line just moves up 3 lines.
      target = {from.line, from.col + target.col - to.col};
    } else {
      target.line -= to.line - from.line;
    }
  }
  changing(Change::other);
  erase_range(from, to);
  cursor_ = target;
  // Grouped with the erase so that one undo takes back the whole move.
  ++group_depth_;
  group_saved_ = true;
  insert(moving);
  --group_depth_;
  // Set after both changes, the erase having cleared the marks, so the moved text stays marked at
  // its new place.
  begin_mark_ = target;
  end_mark_ = cursor_;
  return true;
}

std::optional<TextPos> EditorText::find(std::string_view pattern, TextPos from, bool wrap) const {
  if (pattern.empty()) return std::nullopt;
  from = clamp(from);
  int passes = wrap ? line_count() + 1 : line_count() - from.line;
  for (int i = 0; i < passes; ++i) {
    int n = (from.line + i) % line_count();
    std::size_t start = i == 0 ? static_cast<std::size_t>(from.col) : 0;
    std::size_t hit = line(n).find(pattern, start);
    if (hit == std::string::npos) continue;
    // The last pass comes back to the starting line: only what lies before `from` is new.
    if (i == line_count() && static_cast<int>(hit) >= from.col) break;
    return TextPos{n, static_cast<int>(hit)};
  }
  return std::nullopt;
}

bool EditorText::undo() {
  if (undo_.empty()) return false;
  Snapshot& last = undo_.back();
  lines_ = std::move(last.lines);
  cursor_ = last.cursor;
  begin_mark_ = last.begin_mark;
  end_mark_ = last.end_mark;
  modified_ = last.modified;
  undo_bytes_ -= last.bytes;
  undo_.pop_back();
  // Ends any typing run, so typing after an undo saves a fresh snapshot.
  moved();
  return true;
}

void EditorText::begin_group() {
  // Only the outermost begin resets group_saved_, so nested groups share one snapshot. Resetting
  // last_change_ keeps the group from joining an earlier typing run.
  if (group_depth_++ == 0) group_saved_ = false;
  last_change_ = Change::other;
}

void EditorText::end_group() {
  --group_depth_;
  // Also reset here, so typing after the group starts a new undo step.
  last_change_ = Change::other;
}

}  // namespace qv
