/*
 * Exercises TextScreen, a stack of numbered windows drawn onto one screen of cells. create places
 * a window and makes it current, and the drawing calls then act on the current window in inside
 * coordinates, clipped to its inside. remove, select and remove_all change which window is on top.
 * The tests read the composed screen back through screen_cell and screen_row_text, so each check
 * also shows what a window covers and what reappears once it is gone.
 */
#include "textui/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Takes `length` characters of a whole screen row from screen column `col`, so callers pass screen
// coordinates, not window ones.
std::string row_slice(const TextScreen& s, int row, int col, int length) {
  return s.screen_row_text(row).substr(static_cast<std::size_t>(col),
                                       static_cast<std::size_t>(length));
}

TEST(TextScreen, StartsBlankWithAttribute7AndNoWindow) {
  TextScreen s;
  EXPECT_EQ(s.current(), 0);
  EXPECT_EQ(s.screen_cell(0, 0), (Cell{' ', 0x07}));
  EXPECT_EQ(s.screen_cell(24, 79), (Cell{' ', 0x07}));
  int r = -1, c = -1;
  EXPECT_FALSE(s.screen_cursor(r, c));
  // Operations on no window do nothing rather than fail.
  s.field_text(0, 0, 5, "hello");
  s.remove();
  EXPECT_EQ(s.screen_row_text(0), std::string(80, ' '));
}

TEST(TextScreen, FramedWindowHasBoxTitleAndClearedInside) {
  TextScreen s;
  // At row 1, column 0, 9 high and 80 wide, the frame takes the outer ring and leaves 7 by 78
  // inside, starting at screen row 2, column 1.
  s.create(2, 0x1E, 0x1F, " Input ", 1, 0, 9, 80);
  EXPECT_EQ(s.current(), 2);
  EXPECT_EQ(s.inner_height(), 7);
  EXPECT_EQ(s.inner_width(), 78);
  EXPECT_EQ(s.screen_cell(1, 0), (Cell{0xDA, 0x1F}));
  EXPECT_EQ(s.screen_cell(1, 79), (Cell{0xBF, 0x1F}));
  EXPECT_EQ(s.screen_cell(9, 0), (Cell{0xC0, 0x1F}));
  EXPECT_EQ(s.screen_cell(9, 79), (Cell{0xD9, 0x1F}));
  EXPECT_EQ(s.screen_cell(5, 0), (Cell{0xB3, 0x1F}));
  EXPECT_EQ(s.screen_cell(9, 40), (Cell{0xC4, 0x1F}));
  // " Input " is 7 cells, centred over the 78 between the corners.
  EXPECT_EQ(row_slice(s, 1, 36, 7), " Input ");
  // The title starts (78 - 7) / 2 = 35 cells after the left corner, at column 36, and the frame
  // line runs on to its left.
  EXPECT_EQ(s.screen_cell(1, 36).attr, 0x1F);
  EXPECT_EQ(s.screen_cell(1, 35).ch, 0xC4);
  EXPECT_EQ(s.screen_cell(2, 1), (Cell{' ', 0x1E}));
  EXPECT_EQ(s.screen_cell(10, 0), (Cell{' ', 0x07}));
}

TEST(TextScreen, WindowWithoutFrameUsesEveryCellAndHasNoTitle) {
  TextScreen s;
  // A frame attribute of 0 gives no frame, so the title goes unused and all 1 by 80 cells are
  // inside.
  s.create(1, 0x70, 0, "ignored", 0, 0, 1, 80);
  EXPECT_EQ(s.inner_height(), 1);
  EXPECT_EQ(s.inner_width(), 80);
  EXPECT_EQ(s.screen_row_text(0), std::string(80, ' '));
  s.field_text(0, 2, 4, "File");
  EXPECT_EQ(s.screen_cell(0, 2), (Cell{'F', 0x70}));
}

TEST(TextScreen, FieldTextPadsBlanksShowsControlsAsBlanksAndDropsOutside) {
  TextScreen s;
  s.create(3, 0x07, 0x07, "", 10, 0, 4, 10);  // inside 2 x 8
  s.field_text(0, 0, 8, "abcdefgh");
  // A short text is padded with blanks to the field width: "x" over columns 1 to 3 leaves "ax
  // efgh".
  s.field_text(0, 1, 3, "x");
  EXPECT_EQ(row_slice(s, 11, 1, 8), "ax  efgh");
  // Seven characters go into an eight-wide field: tab, newline and carriage return each become one
  // blank, and the last column is padding.
  s.field_text(1, 0, 8, "a\tb\nc\rd");
  EXPECT_EQ(row_slice(s, 12, 1, 8), "a b c d ");
  // Past the right edge and negative columns are dropped without touching the frame.
  s.field_text(1, 6, 5, "12345");
  s.field_text(1, -2, 3, "XYZ");
  // The first write fits only "12" into columns 6 and 7. The second loses X and Y to columns -2
  // and -1 and puts Z in column 0.
  EXPECT_EQ(row_slice(s, 12, 0, 10), "\xB3Z b c 12\xB3");
  s.field_text(5, 0, 3, "out");
  // A 2-row window has no inside row 5, so the bottom edge on screen row 13 keeps its line
  // character.
  EXPECT_EQ(s.screen_cell(13, 1).ch, 0xC4);
}

TEST(TextScreen, CellAndAttributeWritesReadBack) {
  TextScreen s;
  s.create(5, 0x07, 0, "", 5, 5, 3, 10);
  s.put_char(1, 2, 0xE3);
  s.put_attr(1, 2, 0x4F);
  // The 20-wide field is cut at the window's tenth column, screen column 14, so column 15 keeps
  // the background.
  s.field_attr(2, 0, 20, 0x30);
  EXPECT_EQ(s.cell(1, 2), (Cell{0xE3, 0x4F}));
  EXPECT_EQ(s.screen_cell(6, 7), (Cell{0xE3, 0x4F}));
  EXPECT_EQ(s.screen_cell(7, 14).attr, 0x30);
  EXPECT_EQ(s.screen_cell(7, 15).attr, 0x07);
  // Reading outside the window's inside gives a default Cell rather than some screen cell.
  EXPECT_EQ(s.cell(9, 9), Cell{});
  // clear blanks every inside cell with the text attribute, undoing both the put_attr and the
  // field_attr colours.
  s.clear();
  EXPECT_EQ(s.cell(1, 2), (Cell{' ', 0x07}));
  EXPECT_EQ(s.cell(2, 0).attr, 0x07);
}

TEST(TextScreen, RemoveUncoversWhatLayBelowAndSelectsTheNextDown) {
  TextScreen s;
  s.create(2, 0x07, 0, "", 0, 0, 5, 20);
  s.field_text(2, 0, 20, "below");
  // This framed window covers rows 1 to 4 and columns 1 to 10, so on row 2 only the b of "below"
  // stays visible, left of the edge.
  s.create(11, 0x0F, 0x02, "top", 1, 1, 4, 10);
  EXPECT_EQ(row_slice(s, 2, 0, 6), "b\xB3    ");
  // Removing the top window restores the cells it hid and makes window 2 current again.
  s.remove();
  EXPECT_EQ(s.current(), 2);
  EXPECT_EQ(row_slice(s, 2, 0, 5), "below");
  s.remove();
  EXPECT_EQ(s.current(), 0);
  EXPECT_EQ(s.screen_cell(2, 0), (Cell{' ', 0x07}));
}

TEST(TextScreen, SelectBringsToFrontKeepingContents) {
  TextScreen s;
  s.create(2, 0x07, 0, "", 0, 0, 3, 10);
  s.field_text(0, 0, 10, "two");
  s.create(3, 0x07, 0, "", 0, 0, 3, 10);
  s.field_text(0, 0, 10, "three");
  // Window 2 is redrawn over window 3 with its text intact, and window 3 becomes the next window
  // down.
  EXPECT_TRUE(s.select(2));
  EXPECT_EQ(s.current(), 2);
  EXPECT_EQ(row_slice(s, 0, 0, 5), "two  ");
  EXPECT_FALSE(s.select(9));
  EXPECT_EQ(s.current(), 2);
  s.remove();
  EXPECT_EQ(s.current(), 3);
  EXPECT_EQ(row_slice(s, 0, 0, 5), "three");
}

TEST(TextScreen, CreateWithAnExistingNumberReplacesIt) {
  TextScreen s;
  s.create(4, 0x07, 0, "", 24, 0, 1, 80);
  s.field_text(0, 0, 80, "old status");
  s.create(2, 0x07, 0, "", 0, 0, 2, 10);
  // Recreating number 4 drops the old window and its text, and puts the new one on top of window 2
  // with its new attribute.
  s.create(4, 0x70, 0, "", 24, 0, 1, 80);
  EXPECT_EQ(s.current(), 4);
  EXPECT_EQ(s.screen_cell(24, 0), (Cell{' ', 0x70}));
  s.remove();
  EXPECT_EQ(s.current(), 2);
  EXPECT_FALSE(s.exists(4));
}

TEST(TextScreen, RemoveAllClearsTheScreen) {
  TextScreen s;
  s.create(1, 0x70, 0, "", 0, 0, 25, 80);
  s.create(2, 0x70, 0x70, "x", 3, 3, 5, 5);
  s.remove_all();
  EXPECT_EQ(s.current(), 0);
  EXPECT_FALSE(s.exists(1));
  EXPECT_EQ(s.screen_cell(0, 0), (Cell{' ', 0x07}));
}

TEST(TextScreen, PlaceIsClippedToTheScreen) {
  TextScreen s;
  // Rows 20 to 29 and columns 70 to 89 are cut to the screen, leaving 5 by 10.
  s.create(7, 0x07, 0, "", 20, 70, 10, 20);
  EXPECT_EQ(s.inner_height(), 5);
  EXPECT_EQ(s.inner_width(), 10);
  // From -2,-2 only a 3 by 3 corner remains, and its frame leaves a single inside cell.
  s.create(8, 0x07, 0x07, "", -2, -2, 5, 5);
  EXPECT_EQ(s.inner_height(), 1);
  EXPECT_EQ(s.inner_width(), 1);
  // A window placed wholly off the screen has no inside, so writes into it have nowhere to land
  // and it reports no cursor.
  s.create(9, 0x07, 0x07, "title too long", 30, 90, 5, 5);
  EXPECT_EQ(s.inner_height(), 0);
  s.field_text(0, 0, 3, "abc");  // nothing to write into
  int r = 0, c = 0;
  EXPECT_FALSE(s.screen_cursor(r, c));
}

TEST(TextScreen, CursorIsKeptInsideTheCurrentWindow) {
  TextScreen s;
  // The inside is 12 by 78 from screen row 11, column 1, so inside position (2, 5) is screen (13,
  // 6).
  s.create(3, 0x07, 0x07, "", 10, 0, 14, 80);
  s.set_cursor(2, 5);
  int r = 0, c = 0;
  ASSERT_TRUE(s.screen_cursor(r, c));
  EXPECT_EQ(r, 13);
  EXPECT_EQ(c, 6);
  // An out-of-range position is clamped to the last inside cell, (11, 77), which is screen (22,
  // 78).
  s.set_cursor(100, 100);
  ASSERT_TRUE(s.screen_cursor(r, c));
  EXPECT_EQ(r, 22);
  EXPECT_EQ(c, 78);
  EXPECT_EQ(s.cursor_row(), 11);
  EXPECT_EQ(s.cursor_col(), 77);
  s.clear();
  EXPECT_EQ(s.cursor_row(), 0);
}

TEST(TextScreen, NewTextAttributeRecoloursPlainCellsOnly) {
  TextScreen s;
  s.create(2, 0x1E, 0x1F, " Input ", 1, 0, 9, 80);
  s.field_attr(0, 0, 3, 0x4E);
  // Only cells still holding the old text attribute change. The field set to 0x4E and the frame
  // keep theirs, and later clears use the new attribute.
  s.set_text_attr(0x2A);
  EXPECT_EQ(s.text_attr(), 0x2A);
  EXPECT_EQ(s.screen_cell(2, 1).attr, 0x4E);
  EXPECT_EQ(s.screen_cell(2, 4).attr, 0x2A);
  EXPECT_EQ(s.screen_cell(1, 0).attr, 0x1F);
  s.clear();
  EXPECT_EQ(s.screen_cell(2, 1).attr, 0x2A);
}

TEST(TextScreen, NewFrameAttributeRecoloursTheFrameOnly) {
  TextScreen s;
  s.create(3, 0x1E, 0x1F, " Output ", 10, 0, 14, 80);
  // The frame and its title take the new attribute, while the inside keeps 0x1E.
  s.set_frame_attr(0x4C);
  EXPECT_TRUE(s.framed());
  EXPECT_EQ(s.frame_attr(), 0x4C);
  EXPECT_EQ(s.screen_cell(10, 0).attr, 0x4C);
  EXPECT_EQ(s.screen_cell(10, 37).attr, 0x4C);  // title
  EXPECT_EQ(s.screen_cell(23, 79).attr, 0x4C);
  EXPECT_EQ(s.screen_cell(11, 1).attr, 0x1E);
  // A window without a frame keeps its whole inside.
  s.create(1, 0x70, 0, "", 0, 0, 1, 80);
  // Window 1 was created without a frame, so the call adds none and its single row stays inside.
  s.set_frame_attr(0x4C);
  EXPECT_FALSE(s.framed());
  EXPECT_EQ(s.inner_width(), 80);
  EXPECT_EQ(s.screen_cell(0, 0).attr, 0x70);
}

TEST(TextScreen, VersionCountsChanges) {
  TextScreen s;
  auto before = s.version();
  s.create(1, 0x07, 0, "", 0, 0, 1, 80);
  auto after_create = s.version();
  EXPECT_GT(after_create, before);
  (void)s.screen_cell(0, 0);
  // Reading a cell leaves the version unchanged; writes such as create and put_char raise it.
  EXPECT_EQ(s.version(), after_create);
  s.put_char(0, 0, 'a');
  EXPECT_GT(s.version(), after_create);
}

}  // namespace
}  // namespace qv
