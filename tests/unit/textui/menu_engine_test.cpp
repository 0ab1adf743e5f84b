/*
 * Tests the menu bar: the drawing helpers reverseattr, fitwindow and hotkey_search, then menuloop
 * driving program_menu() over a one-row bar window with scripted keys. MenuRun records each action
 * as a title and item number, and also the menu state at that moment. It reads back the single
 * pdwstate entry, whose fields expect_state checks as row, title index, "up" or "down", item count
 * and longest item width. The loop ends when the keys run out or an action returns end_program.
 */
#include "textui/menu_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "shell/interactive_menu.h"
#include "support/scripted_keys.h"
#include "textui/menu_drawing.h"
#include "textui/menu_loop.h"

namespace qv {
namespace {

using test::ScriptedKeys;

constexpr std::uint8_t A = 0x30;     // black on cyan
constexpr std::uint8_t Mark = 0x38;  // A with intensity
constexpr std::uint8_t Hi = 0x03;    // reverseattr(A)
// HiMark is Hi with the intensity bit 0x08, the look of a highlighted title's marked letter.
constexpr std::uint8_t HiMark = 0x0B;

TEST(MenuDrawing, ReverseAttrSwapsColoursKeepsIntensityDropsBlink) {
  // The new foreground is the old background plus the old intensity bit, and the new background is
  // the low three bits of the old foreground, with blink dropped. For 0x1E the foreground becomes
  // 1 | 8 = 9 and the background E & 7 = 6, giving 0x69.
  const std::pair<int, int> cases[] = {
      {0x30, 0x03}, {0x1E, 0x69}, {0x8F, 0x78}, {0x70, 0x07}, {0xF8, 0x0F}};
  for (auto [attr, want] : cases) {
    EXPECT_EQ(reverseattr(static_cast<std::uint8_t>(attr)), want) << std::hex << attr;
  }
}

TEST(MenuDrawing, FitWindowMovesOnlyAsFarAsNeeded) {
  struct Case {
    int row, column, height, width;
    ScreenPlace want;
  };
  // Screen columns run 0 to 79 and rows 0 to 24. A 25-row window starting at row 1 moves up to row
  // 0, and a 20-wide one moves left until it ends at column 79.
  const Case cases[] = {
      {1, 2, 8, 13, {1, 2}},     // fits
      {1, 67, 6, 20, {1, 60}},   // too far right: right edge on column 79
      {1, 60, 6, 20, {1, 60}},   // exactly at the edge
      {1, 10, 25, 5, {0, 10}},   // too tall
      {1, 70, 25, 20, {0, 60}},  // both
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitwindow(c.row, c.column, c.height, c.width), c.want)
        << c.row << "," << c.column << " " << c.height << "x" << c.width;
  }
}

TEST(MenuDrawing, HotKeySearchPrefersCapitalsThenAnyLowerCaseLetter) {
  const std::vector<std::string>& help = program_menu()[5].items;
  EXPECT_EQ(hotkey_search(help, 'y'), 3);  // copY & paste
  EXPECT_EQ(hotkey_search(help, 'Y'), 3);
  EXPECT_EQ(hotkey_search(help, 'p'), 6);  // Procedure & rule, not copY & paste
  EXPECT_EQ(hotkey_search({"Open", "New"}, 'p'), 0);
  EXPECT_EQ(hotkey_search({"Open", "New"}, 'P'), 0);
  EXPECT_EQ(hotkey_search({"Open", "New"}, 'q'), -1);
  // A text without a capital has no hot key, only letters to be found in it.
  EXPECT_EQ(hotkey_search({"abc", "Bcd"}, 'b'), 1);
  // With no capital X in either text, the first text holding a lower-case "x" is found.
  EXPECT_EQ(hotkey_search({"abc", "xyz"}, 'x'), 1);
}

// One run of the menu loop over the program's menu (or another), recording the actions.
struct MenuRun {
  void run(std::vector<Curtain> menu = program_menu()) {
    menu_ = std::move(menu);
    screen.create(1, A, 0, "", 0, 0, 1, 80);
    // The action decides whether the loop ends or waits for the next key.
    menuloop(screen, keys, store, menu_, A, [this](int title, int item) {
      chosen.emplace_back(title, item);
      // A copy of the state is kept because later keys change it.
      state_at_action.push_back(store.pdwstate.at(0));
      return end_at_action ? AfterAction::end_program : AfterAction::next_key;
    });
  }
  Cell at(int row, int col) const { return screen.screen_cell(row, col); }
  MenuStateEntry state() const {
    EXPECT_EQ(store.pdwstate.size(), 1u);
    return store.pdwstate.at(0);
  }
  void expect_state(int row, int main, const char* mode, int count, int width) const {
    MenuStateEntry s = state();
    EXPECT_EQ(s.a, row);
    EXPECT_EQ(s.b, main);
    EXPECT_EQ(s.symbol, mode);
    EXPECT_EQ(s.c, count);
    EXPECT_EQ(s.d, width);
  }

  TextScreen screen;
  Store store;
  ScriptedKeys keys;
  std::vector<std::pair<int, int>> chosen;
  std::vector<MenuStateEntry> state_at_action;
  bool end_at_action = false;
  std::vector<Curtain> menu_;
};

class MenuLoopTest : public ::testing::Test, public MenuRun {};

TEST_F(MenuLoopTest, BarShowsTitlesMarksAndHighlightsTheFirst) {
  // The stale entry is replaced, so afterwards the store holds exactly one fresh entry.
  store.pdwstate.push_back({3, 3, "down", 3, 3});  // a stale entry from the settings
  run();
  EXPECT_EQ(screen.screen_row_text(0),
            "  File  Input  Run  Output  Color                   Help  Example  Keyword      ");
  EXPECT_EQ(screen.screen_row_text(0).size(), 80u);
  // Column 2 is the F of File, first title and so highlighted, with its mark shown.
  EXPECT_EQ(at(0, 2).attr, HiMark);
  for (int col = 3; col <= 5; ++col) EXPECT_EQ(at(0, col).attr, Hi);
  EXPECT_EQ(at(0, 8).attr, Mark);  // Input
  EXPECT_EQ(at(0, 9).attr, A);
  EXPECT_EQ(at(0, 67).attr, Mark);  // Keyword
  EXPECT_EQ(at(0, 1).attr, A);
  expect_state(0, 0, "up", 0, 0);
  int row = -1, col = -1;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(0, 2));
}

TEST_F(MenuLoopTest, TitleStepsWrapBothWays) {
  keys.special(key::left);
  run();
  // Left from the first title wraps to the last one, Keyword, title 7.
  expect_state(0, 7, "up", 0, 0);
  EXPECT_EQ(at(0, 2).attr, Mark);  // File back to normal
  EXPECT_EQ(at(0, 3).attr, A);
  EXPECT_EQ(at(0, 67).attr, HiMark);
  EXPECT_EQ(at(0, 68).attr, Hi);
  EXPECT_TRUE(chosen.empty());

  MenuRun again;
  again.keys.special(key::left).special(key::right);
  again.run();
  again.expect_state(0, 0, "up", 0, 0);
  EXPECT_EQ(again.at(0, 67).attr, Mark);
}

TEST_F(MenuLoopTest, CurtainHangsBelowItsTitleInABox) {
  keys.special(key::down);
  run();
  // Down opens File's curtain on row 1 with 6 items, the longest 11 wide.
  expect_state(1, 0, "down", 6, 11);
  ASSERT_EQ(screen.current(), kCurtainWindow);
  // 8 rows x 13 columns from (1, 2).
  EXPECT_EQ(at(1, 2).ch, 0xC2);
  EXPECT_EQ(at(1, 14).ch, 0xC2);
  EXPECT_EQ(at(1, 3).ch, 0xC4);
  EXPECT_EQ(at(8, 13).ch, 0xC4);
  EXPECT_EQ(at(2, 2).ch, 0xB3);
  EXPECT_EQ(at(7, 14).ch, 0xB3);
  EXPECT_EQ(at(8, 2).ch, 0xC0);
  EXPECT_EQ(at(8, 14).ch, 0xD9);
  EXPECT_EQ(screen.screen_row_text(4).substr(2, 13), "\xB3save Input \xB3");
  EXPECT_EQ(at(9, 2).ch, ' ');
  // Row 1 is highlighted over the whole width, covering its mark; the others show theirs.
  for (int col = 3; col <= 13; ++col) EXPECT_EQ(at(2, col).attr, Hi) << col;
  EXPECT_EQ(at(3, 3).attr, Mark);  // New
  EXPECT_EQ(at(4, 3).attr, A);     // save Input: the I is the mark
  EXPECT_EQ(at(4, 8).attr, Mark);
  EXPECT_EQ(at(2, 2).attr, A);
  int row = -1, col = -1;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(2, 3));
}

TEST_F(MenuLoopTest, CurtainPastColumn79MovesLeftWithASideTee) {
  keys.special(key::left).special(key::down);  // Keyword: 4 items, longest 18
  run();
  // A 20-column box at Keyword's title would pass column 79, so fitwindow moves it to start at
  // column 60.
  expect_state(1, 7, "down", 4, 18);
  EXPECT_EQ(at(1, 60).ch, 0xC2);
  EXPECT_EQ(at(1, 79).ch, 0xB4);
  EXPECT_EQ(at(6, 79).ch, 0xD9);
  EXPECT_EQ(screen.screen_row_text(3).substr(61, 18), "Alphabetical order");
}

TEST_F(MenuLoopTest, TitleAtColumnZeroAndTextsWithoutCapitals) {
  keys.special(key::down);
  // The titles are at columns 0 and 10, and "beta" has no items. With no capitals, each text's
  // first letter is its mark.
  run({{0, "alpha", {"one", "two"}}, {10, "beta", {}}});
  EXPECT_EQ(at(1, 0).ch, 0xC3);
  EXPECT_EQ(at(1, 4).ch, 0xC2);
  EXPECT_EQ(at(0, 10).attr, Mark);  // b of beta
  EXPECT_EQ(at(0, 11).attr, A);
  EXPECT_EQ(at(3, 1).attr, Mark);  // t of two
  EXPECT_EQ(at(3, 2).attr, A);
}

TEST_F(MenuLoopTest, RowsMoveWithoutWrapping) {
  // Up on row 1 and down on row 6 do nothing, so after seven downs and one up the cursor is on row
  // 5.
  keys.special(key::down).special(key::up);             // up on row 1: nothing
  for (int i = 0; i < 7; ++i) keys.special(key::down);  // the last ones on row 6: nothing
  keys.special(key::up);
  run();
  expect_state(5, 0, "down", 6, 11);
  EXPECT_EQ(at(6, 3).attr, Hi);    // row 5: DOS shell, no mark while highlighted
  EXPECT_EQ(at(7, 3).attr, Mark);  // row 6: Exit, back to normal with its mark
  EXPECT_EQ(at(7, 4).attr, A);
  EXPECT_EQ(at(2, 3).attr, Mark);  // row 1: Open
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuLoopTest, EnterOnAnItemPerformsItAndKeepsTheCurtain) {
  keys.special(key::down).special(key::down).press(key::enter);
  run();
  // The action gets the title counted from 1 and the row, while the stored state counts the title
  // from 0.
  ASSERT_EQ(chosen, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(state_at_action[0].a, 2);
  EXPECT_EQ(state_at_action[0].symbol, "down");
  EXPECT_EQ(screen.current(), kCurtainWindow);
  expect_state(2, 0, "down", 6, 11);
}

TEST_F(MenuLoopTest, TitleWithoutItemsIsChosenAtOnce) {
  // A title without items is performed at once, with item 0, whether by Enter or by Down.
  keys.special(key::right).press(key::enter);                  // Input: (2, 0)
  keys.special(key::down).special(key::up).press(key::enter);  // nothing, nothing, again
  run();
  // At the second action the state is already "down", so Up does nothing and Enter performs Input
  // again.
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}}));
  EXPECT_EQ(state_at_action[0].symbol, "down");
  EXPECT_EQ(state_at_action[0].a, 0);
  expect_state(0, 1, "down", 0, 0);
  // With no curtain the bar window, 1, is current again.
  EXPECT_EQ(screen.current(), 1);
  EXPECT_FALSE(screen.exists(kCurtainWindow));

  MenuRun esc;
  esc.keys.special(key::right).press(key::enter).press(key::escape);
  esc.run();
  // Escape after such an action puts the bar back in "up".
  esc.expect_state(0, 1, "up", 0, 0);
}

TEST_F(MenuLoopTest, TypedLettersChooseTitlesThenItems) {
  // "h" opens Help, and "y" then performs its item at index 3, reported as row 4 of title 6.
  keys.type("h").type("y");  // Help, then copY & paste
  run();
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{6, 4}}));
  expect_state(4, 5, "down", 19, 16);
  EXPECT_EQ(at(0, 52).attr, HiMark);
  EXPECT_EQ(at(0, 2).attr, Mark);
  EXPECT_EQ(at(5, 53).attr, Hi);  // row 4 of the curtain at (1, 52)
  EXPECT_EQ(at(2, 53).attr, Mark);

  MenuRun run_title;
  // "r" picks Run, which has no items, so it is performed at once.
  run_title.keys.type("r");
  run_title.run();
  EXPECT_EQ(run_title.chosen, (std::vector<std::pair<int, int>>{{3, 0}}));
  run_title.expect_state(0, 2, "down", 0, 0);

  // No title has X as its hot key, but Example holds an x.
  MenuRun by_letter;
  // "x" is the mark of no title, so the search falls back to lower-case letters and opens
  // Example's curtain without performing anything.
  by_letter.keys.type("x");
  by_letter.run();
  by_letter.expect_state(1, 6, "down", 19, 13);
  EXPECT_TRUE(by_letter.chosen.empty());
}

TEST_F(MenuLoopTest, TypedLetterWithoutMatchChangesNothing) {
  // "f" opens File; "z" and the control byte match nothing.
  keys.type("fz").type("\x01");
  run();
  EXPECT_TRUE(chosen.empty());
  expect_state(1, 0, "down", 6, 11);
}

TEST_F(MenuLoopTest, RightWithACurtainOpenMovesTheCurtain) {
  keys.special(key::down);
  // Right moves the open curtain to the next title. Titles without items show no curtain and are
  // not performed, so four steps reach Color with its curtain at column 28.
  for (int i = 0; i < 4; ++i)
    keys.special(key::right);  // Input, Run, Output: no curtain, no action
  run();
  EXPECT_TRUE(chosen.empty());
  expect_state(1, 4, "down", 6, 13);
  EXPECT_EQ(at(1, 28).ch, 0xC2);
  EXPECT_EQ(at(2, 2).ch, ' ');  // the File curtain is gone
  EXPECT_EQ(at(0, 28).attr, HiMark);
}

TEST_F(MenuLoopTest, EscapeClosesTheCurtainAndOtherKeysDoNothing) {
  // Escape with no curtain open, Tab and special key 59 change nothing, and two Escapes close the
  // curtain opened by Down.
  keys.press(key::escape).press(key::tab).special(59).special(key::down).special(key::down);
  keys.press(key::escape).press(key::escape);
  run();
  expect_state(0, 0, "up", 0, 0);
  EXPECT_FALSE(screen.exists(kCurtainWindow));
  EXPECT_EQ(screen.current(), 1);
  EXPECT_EQ(at(2, 3).ch, ' ');
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuLoopTest, ActionEndingTheProgramEndsTheLoop) {
  end_at_action = true;
  // Ending the program leaves the second "r" unread.
  keys.type("r").type("r");
  run();
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_FALSE(keys.exhausted());
}

TEST(MenuLoop, FailingActionIsAbandonedAndTheLoopGoesOn) {
  TextScreen screen;
  Store store;
  ScriptedKeys keys;
  keys.type("rr");
  screen.create(1, A, 0, "", 0, 0, 1, 80);
  int calls = 0;
  // Each throw happens after the action has opened a window; the loop is expected to go back to
  // window 1 and take the next key, so the action runs twice.
  menuloop(screen, keys, store, program_menu(), A, [&](int, int) -> AfterAction {
    ++calls;
    screen.create(82, 14, 14, "question", 5, 3, 3, 30);
    throw std::runtime_error("failed part-way");
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(screen.current(), 1);
}

}  // namespace
}  // namespace qv
