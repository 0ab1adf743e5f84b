/*
 * Tests EditorText, a line-based text buffer with a cursor, block marks, search and grouped undo,
 * and the free tab helpers expand_tabs, display_column and byte_at_column. Each test builds its
 * own buffer from a string and drives it through cursor and editing calls. It then checks text(),
 * line(), cursor() or one of the two drawing helpers below. Those helpers write the cursor or
 * block into the text, so a whole state fits in one expected string.
 */
#include "textui/editor_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The text with the cursor shown as "|".
std::string with_cursor(const EditorText& t) {
  std::string s;
  for (int n = 0; n < t.line_count(); ++n) {
    std::string l = t.line(n);
    // The cursor column is a byte offset into its line, so the bar goes in front of the byte it
    // points at. A cursor at the line's end puts the bar after the last byte.
    if (n == t.cursor().line) l.insert(static_cast<std::size_t>(t.cursor().col), "|");
    // Lines are joined with a single newline and none follows the last line, so the result matches
    // text() for texts without carriage returns.
    s += (n > 0 ? "\n" : "") + l;
  }
  return s;
}

// The text with the block shown in brackets.
std::string with_block(const EditorText& t) {
  // value() throws if there is no block, so this helper may only be called while both marks form a
  // block.
  auto [begin, end] = t.block().value();
  std::string s;
  for (int n = 0; n < t.line_count(); ++n) {
    std::string l = t.line(n);
    // The closing bracket goes in first so that inserting it cannot shift begin.col when both
    // marks share a line. For begin 1 and end 3 on "abcdef", this gives "abc]def" and then
    // "a[bc]def".
    if (n == end.line) l.insert(static_cast<std::size_t>(end.col), "]");
    if (n == begin.line) l.insert(static_cast<std::size_t>(begin.col), "[");
    s += (n > 0 ? "\n" : "") + l;
  }
  return s;
}

TEST(EditorText, LoadsAndGivesBackTheText) {
  struct Case {
    std::string in, out;
    int lines;
  };
  // A trailing newline leaves an empty last line, so "a\n" has two lines. CR LF pairs come back as
  // plain LF, a lone CR stays as an ordinary character, and the empty text is one empty line.
  for (const Case& c : std::vector<Case>{{"", "", 1},
                                         {"a", "a", 1},
                                         {"a\n", "a\n", 2},
                                         {"a\r\nb\r\n", "a\nb\n", 3},
                                         {"x\ry\n\n", "x\ry\n\n", 3},
                                         {"\tif\n", "\tif\n", 2}}) {
    EditorText t(c.in);
    EXPECT_EQ(t.text(), c.out) << c.in;
    EXPECT_EQ(t.line_count(), c.lines) << c.in;
    // Loading text never counts as a change.
    EXPECT_FALSE(t.modified());
  }
}

TEST(EditorText, TabsAreShownToTheNextStop) {
  // Tab stops fall every 8 columns: "a" fills column 0 and the tab fills columns 1 to 7.
  // "12345678" already ends on a stop, so the tab there fills a full 8 columns.
  EXPECT_EQ(expand_tabs("a\tb"), "a       b");
  EXPECT_EQ(expand_tabs("12345678\tx"), "12345678        x");
  EXPECT_EQ(display_column("a\tb", 1), 1);
  // display_column maps a byte index to its screen column, so the "b" at byte 2 appears at column
  // 8.
  EXPECT_EQ(display_column("a\tb", 2), 8);
  EXPECT_EQ(display_column("a\tb", 3), 9);
  EXPECT_EQ(byte_at_column("a\tb", 5), 1);  // inside the tab
  EXPECT_EQ(byte_at_column("a\tb", 8), 2);
  // A column past the end of the line gives the line's length, 3 here.
  EXPECT_EQ(byte_at_column("a\tb", 40), 3);
}

TEST(EditorText, ArrowsCrossLineEndsAndStopAtTheEdges) {
  EditorText t("ab\ncd");
  // Left at the very start does nothing, right at a line end goes to the next line's start, and
  // left at a line start goes to the previous line's end; right and down at the end and up at the
  // start do nothing.
  t.left();
  EXPECT_EQ(with_cursor(t), "|ab\ncd");
  t.line_end();
  t.right();
  EXPECT_EQ(with_cursor(t), "ab\n|cd");
  t.left();
  EXPECT_EQ(with_cursor(t), "ab|\ncd");
  t.text_end();
  t.right();
  t.down();
  EXPECT_EQ(with_cursor(t), "ab\ncd|");
  t.text_start();
  t.up();
  EXPECT_EQ(with_cursor(t), "|ab\ncd");
}

TEST(EditorText, UpAndDownKeepTheScreenColumnAcrossShortAndTabbedLines) {
  EditorText t("0123456789\nab\n\tx\n0123456789");
  // Up and down remember the screen column they started from, 9 here, rather than the byte offset.
  t.move_to({0, 9});
  t.down();
  // "ab" is too short for column 9, so the cursor stops at its end.
  EXPECT_EQ(t.cursor(), (TextPos{1, 2}));
  t.down();
  EXPECT_EQ(t.cursor(), (TextPos{2, 2}));  // column 9 is the "x" after the tab
  t.down();
  // Back on a full line, column 9 is reached again, so the short lines in between did not change
  // the remembered column.
  EXPECT_EQ(t.cursor(), (TextPos{3, 9}));
  t.left();
  // Left sets a new remembered column of 8. Going up two lines lands on "ab", clamped to its end.
  t.up(2);
  EXPECT_EQ(t.cursor(), (TextPos{1, 2}));
  t.down(100);
  // Moving down by more lines than remain stops on the last line, still at column 8.
  EXPECT_EQ(t.cursor(), (TextPos{3, 8}));
  // go_to_line counts lines from 1 and puts the cursor at column 0; numbers beyond either end
  // clamp to the first or last line.
  t.go_to_line(2);
  EXPECT_EQ(t.cursor(), (TextPos{1, 0}));
  t.go_to_line(99);
  EXPECT_EQ(t.cursor(), (TextPos{3, 0}));
  t.go_to_line(-3);
  EXPECT_EQ(t.cursor(), (TextPos{0, 0}));
}

TEST(EditorText, WordMoves) {
  EditorText t("x := sin(a_1) + 2\nnext");
  // In "x := sin(a_1) + 2" the stops are the starts of "sin", "a_1" and "2", then the line end at
  // 17. So ":=" and "+" are skipped, and the underscore and digit stay inside a word.
  std::vector<int> right_stops{5, 9, 16, 17};
  for (int stop : right_stops) {
    t.word_right();
    EXPECT_EQ(t.cursor(), (TextPos{0, stop}));
  }
  t.word_right();
  // From the end of a line, word_right goes to the start of the next line; word_left from there
  // goes back to that line end.
  EXPECT_EQ(t.cursor(), (TextPos{1, 0}));
  t.word_left();
  EXPECT_EQ(t.cursor(), (TextPos{0, 17}));
  std::vector<int> left_stops{16, 9, 5, 0};
  for (int stop : left_stops) {
    t.word_left();
    EXPECT_EQ(t.cursor(), (TextPos{0, stop}));
  }
}

TEST(EditorText, TypingInsertsOrOverwrites) {
  EditorText t("abc");
  t.move_to({0, 1});
  // Insert mode pushes "bc" right. In overwrite mode Y and Z replace "b" and "c", and W, typed at
  // the line end, is appended.
  t.type('X', false);
  EXPECT_EQ(with_cursor(t), "aX|bc");
  t.type('Y', true);
  t.type('Z', true);
  t.type('W', true);
  EXPECT_EQ(with_cursor(t), "aXYZW|");
  EXPECT_TRUE(t.modified());
}

TEST(EditorText, EnterSplitsAndIndentsLikeTheLineAbove) {
  EditorText t("  \tif(x,\nz");
  t.move_to({0, 8});
  // The new line copies the blanks and tabs that begin the current line, up to the cursor.
  t.new_line(true);
  EXPECT_EQ(with_cursor(t), "  \tif(x,\n  \t|\nz");
  t.type('y', false);
  t.line_start();
  t.new_line(true);  // at the line's start nothing of its indentation lies before the cursor
  EXPECT_EQ(with_cursor(t), "  \tif(x,\n\n|  \ty\nz");
  EditorText plain("  ab");
  plain.line_end();
  // Without auto-indent the new line starts empty even though the line above is indented.
  plain.new_line(false);
  EXPECT_EQ(with_cursor(plain), "  ab\n|");
}

TEST(EditorText, BackspaceAndDelJoinLinesAndStopAtTheEnds) {
  EditorText t("ab\ncd");
  // Backspace at the start of the text and delete at its end change nothing, so the buffer stays
  // unmodified.
  t.backspace();
  t.text_end();
  t.delete_char();
  EXPECT_FALSE(t.modified());
  t.move_to({1, 0});
  // Backspace at a line start joins the line to the one above and leaves the cursor at the join.
  t.backspace();
  EXPECT_EQ(with_cursor(t), "ab|cd");
  t.backspace();
  EXPECT_EQ(with_cursor(t), "a|cd");
  t.new_line(false);
  t.up();
  t.line_end();
  // Delete at a line end pulls the next line up; here that undoes the split made just before.
  t.delete_char();
  EXPECT_EQ(with_cursor(t), "a|cd");
  t.delete_char();
  EXPECT_EQ(with_cursor(t), "a|d");
}

TEST(EditorText, TabInsertsBlanksToTheNextStop) {
  EditorText t("ab\n\tx");
  t.move_to({0, 2});
  // From column 2, six blanks reach the stop at column 8.
  t.tab();
  EXPECT_EQ(with_cursor(t), "ab      |\n\tx");
  t.move_to({1, 1});
  // Byte 1 of "\tx" sits at screen column 8, already a stop, so a full 8 blanks go in.
  t.tab();
  EXPECT_EQ(t.line(1), "\t        x");
}

TEST(EditorText, DeleteLineGivesBackTheLineAndEmptiesTheLast) {
  EditorText t("one\ntwo\nthree");
  t.move_to({1, 2});
  // The removed line comes back with its newline and the cursor moves to column 0 of the line that
  // follows.
  EXPECT_EQ(t.delete_line(), "two\n");
  EXPECT_EQ(with_cursor(t), "one\n|three");
  // The last line has no newline to give back; deleting it leaves an empty last line rather than
  // fewer lines.
  EXPECT_EQ(t.delete_line(), "three");
  EXPECT_EQ(with_cursor(t), "one\n|");
  EditorText empty("a\n");
  empty.text_end();
  // The empty last line gives back "" and deleting it is not a change.
  EXPECT_EQ(empty.delete_line(), "");
  EXPECT_FALSE(empty.modified());
}

TEST(EditorText, InsertPutsTheCursorAfterTheText) {
  EditorText t("abc");
  t.move_to({0, 1});
  t.insert("X");
  EXPECT_EQ(with_cursor(t), "aX|bc");
  // After a multi-line insert the cursor stands after the last piece inserted, with the rest of
  // the old line, "bc", following it.
  t.insert("1\n22\n333");
  EXPECT_EQ(with_cursor(t), "aX1\n22\n333|bc");
  t.insert("\n");
  EXPECT_EQ(with_cursor(t), "aX1\n22\n333\n|bc");
}

TEST(EditorText, BlocksNeedBothMarksInOrderAndVanishWhenTheTextChanges) {
  EditorText t("one\ntwo\nthree");
  t.move_to({0, 1});
  t.mark_end();
  t.move_to({2, 2});
  t.mark_begin();
  // An end mark set before the begin mark forms no block.
  EXPECT_FALSE(t.block());
  t.move_to({0, 1});
  t.mark_begin();
  t.move_to({2, 2});
  t.mark_end();
  // The end mark is exclusive: from (0,1) to (2,2) the block covers "ne", "two" and "th".
  EXPECT_EQ(t.block_text(), "ne\ntwo\nth");
  t.type('x', false);
  // Any edit clears the block.
  EXPECT_FALSE(t.block());
  t.move_to({1, 1});
  t.mark_line();
  // mark_line marks the cursor's whole line with its newline; on the last line, which has none,
  // the block is just the line, here with the "x" typed above.
  EXPECT_EQ(t.block_text(), "two\n");
  t.text_end();
  t.mark_line();
  EXPECT_EQ(t.block_text(), "thxree");
}

TEST(EditorText, DeleteBlockLeavesTheCursorWhereItBegan) {
  EditorText t("one\ntwo\nthree");
  // Without a block nothing is deleted and false is returned.
  EXPECT_FALSE(t.delete_block());
  t.move_to({0, 1});
  t.mark_begin();
  t.move_to({2, 2});
  t.mark_end();
  EXPECT_TRUE(t.delete_block());
  // "o" from the first line joins "ree" from the third, and the cursor stands where the block
  // began.
  EXPECT_EQ(with_cursor(t), "o|ree");
  EXPECT_FALSE(t.block());
}

TEST(EditorText, MoveBlockToTheCursorKeepsItMarked) {
  struct Case {
    TextPos begin, end, cursor;
    std::string result;  // the block in brackets
  };
  // Cursor positions are in the text before the move; the block is reinserted so that it begins
  // where the cursor was, measured in the original text.
  for (const Case& c : std::vector<Case>{
           {{0, 0}, {0, 2}, {0, 5}, "cde[ab]f\ngh"},     // later on the same line
           {{0, 4}, {1, 1}, {0, 1}, "a[ef\ng]bcdh"},     // earlier
           {{0, 1}, {0, 3}, {1, 1}, "adef\ng[bc]h"},     // to a later line
           {{0, 2}, {1, 1}, {1, 2}, "abh[cdef\ng]"}}) {  // after a block ending on that line
    EditorText t("abcdef\ngh");
    t.move_to(c.begin);
    t.mark_begin();
    t.move_to(c.end);
    t.mark_end();
    t.move_to(c.cursor);
    ASSERT_TRUE(t.move_block()) << c.result;
    EXPECT_EQ(with_block(t), c.result);
    // After the move the block stays marked at its new place and the cursor stands at its end.
    EXPECT_EQ(t.cursor(), t.block()->second) << c.result;
    // The whole move is a single undo step, and undoing it also restores the unmodified state.
    EXPECT_TRUE(t.undo());
    EXPECT_EQ(t.text(), "abcdef\ngh");
    EXPECT_FALSE(t.modified());
  }
}

TEST(EditorText, MoveBlockRefusesACursorInsideTheBlock) {
  EditorText t("abcdef");
  t.move_to({0, 1});
  t.mark_begin();
  t.move_to({0, 4});
  t.mark_end();
  t.move_to({0, 2});
  // A cursor strictly inside the block refuses the move and changes nothing.
  EXPECT_FALSE(t.move_block());
  EXPECT_EQ(t.text(), "abcdef");
  EXPECT_FALSE(t.modified());
}

TEST(EditorText, FindGoesForwardAndWrapsOnlyWhenAsked) {
  EditorText t("sin x\ncos x\nsin y");
  // find returns the first match at or after the start position and compares case by case; an
  // empty pattern never matches.
  EXPECT_EQ(t.find("sin", {0, 0}, false), (TextPos{0, 0}));
  EXPECT_EQ(t.find("sin", {0, 1}, false), (TextPos{2, 0}));
  EXPECT_EQ(t.find("sin", {2, 1}, false), std::nullopt);
  EXPECT_EQ(t.find("sin", {2, 1}, true), (TextPos{0, 0}));
  EXPECT_EQ(t.find("cos", {1, 1}, false), std::nullopt);
  EXPECT_EQ(t.find("cos", {1, 1}, true), (TextPos{1, 0}));  // the only match, left behind
  // No "x" follows (1,5), so the search wraps to the top and meets the one at (0,4) before the one
  // at (1,4).
  EXPECT_EQ(t.find("x", {1, 5}, true), (TextPos{0, 4}));
  EXPECT_EQ(t.find("Sin", {0, 0}, true), std::nullopt);
  EXPECT_EQ(t.find("", {0, 0}, true), std::nullopt);
}

// Typing "cd" is one change, the new line another, "e" a third, and the two backspaces together a
// fourth, so four undos return to "ab".
TEST(EditorText, UndoTakesBackRunsOfTypingAsOneChange) {
  EditorText t("ab");
  t.line_end();
  t.type('c', false);
  t.type('d', false);
  t.new_line(true);
  t.type('e', false);
  t.backspace();
  t.backspace();
  EXPECT_EQ(with_cursor(t), "abcd|");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(with_cursor(t), "abcd\ne|");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(with_cursor(t), "abcd\n|");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(with_cursor(t), "abcd|");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(with_cursor(t), "ab|");
  EXPECT_FALSE(t.modified());
  // With nothing left to undo, undo returns false.
  EXPECT_FALSE(t.undo());
}

TEST(EditorText, UndoBringsBackADeletedBlockWithItsMarks) {
  EditorText t("abc");
  t.mark_begin();
  t.line_end();
  t.mark_end();
  ASSERT_TRUE(t.delete_block());
  ASSERT_TRUE(t.undo());
  // Undoing the deletion also restores both marks, so the same block exists again.
  EXPECT_EQ(t.block_text(), "abc");
}

TEST(EditorText, AGroupOfChangesIsUndoneAtOnce) {
  EditorText t("a a a");
  // The "x" typed before begin_group is a separate change and survives the undo of the group.
  t.type('x', false);
  t.begin_group();
  // replace takes a start position, a count of bytes to remove and the text to put in.
  t.replace({0, 1}, 1, "bb");
  t.replace({0, 4}, 1, "bb");
  t.end_group();
  EXPECT_EQ(t.text(), "xbb bb a");
  ASSERT_TRUE(t.undo());
  EXPECT_EQ(t.text(), "xa a a");
}

TEST(EditorText, UndoKeepsABoundedNumberOfChanges) {
  EditorText t("");
  // Each of the 300 new lines is its own change, but only 200 can be undone, leaving 301 - 200 =
  // 101 lines.
  for (int i = 0; i < 300; ++i) t.new_line(false);
  int undone = 0;
  while (t.undo()) ++undone;
  EXPECT_EQ(undone, 200);
  EXPECT_EQ(t.line_count(), 101);
}

}  // namespace
}  // namespace qv
