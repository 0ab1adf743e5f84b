/*
 * Drives the editor with scripted PC key codes and checks both the text it returns and the screen
 * it leaves. That screen includes the header with name, place, mode and change mark, the scrolled
 * text rows, the reversed block and the cursor. Each test sets keys, edits in the shell's Input
 * window through the fixture and reads the screen afterwards. When the script runs out, read_code
 * gives -1 and the editor returns its text. The screen, keys, clipboard and options live in the
 * fixture, so they carry over between edits within one test.
 */
#include "textui/editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scripted_keys.h"

namespace qv {
namespace {

using test::ScriptedKeys;

// ctrl gives a letter's control code, 'K' − '@' = 11. The f constants are scan codes that
// special() sends after a 0.
constexpr int ctrl(char letter) { return letter - '@'; }
constexpr int f3 = 61, f7 = 65, f8 = 66, f9 = 67, f10 = 68;

// The Input window as the shell lays it out: a framed window from screen row 1, so the header
// is screen row 2 and the text rows are screen rows 3 to 8.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    screen.create(1, 0x70, 0, "", 0, 0, 1, 80);
    screen.create(2, 0x1E, 0x1F, " Input ", 1, 0, 9, 80);
    options.file_name = "input.sm";
    options.help_file = "qorvanel.hlp";
  }

  // Every call shares the fixture's screen, keys and clipboard, so a test that edits twice sets
  // new keys in between.
  std::string edit(const std::string& text) {
    return edit_text(screen, keys, clipboard, text, options);
  }
  // The inside of the header row and of the text rows, without the frame.
  std::string header() { return screen.screen_row_text(2).substr(1, 78); }
  // Text row n is on screen row 3 + n; the substring drops the frame column on each side.
  std::string text_row(int n) { return screen.screen_row_text(3 + n).substr(1, 78); }

  TextScreen screen;
  ScriptedKeys keys;
  Clipboard clipboard;
  EditorOptions options;
};

TEST_F(EditorTest, KeysEditTheText) {
  struct Case {
    const char* what;
    std::string text;
    std::function<void(ScriptedKeys&)> keys;
    std::string result;
  };
  std::vector<Case> cases{
      {"typing and Enter keep the indentation", "  a",
       [](ScriptedKeys& k) { k.special(key::end).press(key::enter).type("b"); }, "  a\n  b"},
      {"Ctrl-K I turns auto-indent off", "  a",
       [](ScriptedKeys& k) {
         // With auto-indent off, the line break starts the new line at column 0, so "b" gets none
         // of the "  " indentation.
         k.press(ctrl('K')).type("i").special(key::end).press('\n').type("b");
       },
       "  a\nb"},
      {"Ins overwrites", "abc", [](ScriptedKeys& k) { k.special(key::ins).type("XY"); }, "XYc"},
      {"Tab, Backspace and Del", "ab",
       [](ScriptedKeys& k) {
         // Tab puts in spaces, not a tab character, and Del then removes the "b" to the right of
         // the cursor.
         k.special(key::right).press(key::tab).press(key::backspace).press(key::ctrl_backspace);
         k.special(key::del);
       },
       "a     "},
      {"Backspace at a line's start joins", "a\nb",
       [](ScriptedKeys& k) { k.special(key::down).press(key::backspace); }, "ab"},
      {"start and end of text", "a\nb",
       [](ScriptedKeys& k) {
         // Ctrl-PgDn and Ctrl-End both go to the end of the text, and Ctrl-Home and Ctrl-PgUp both
         // go to its start. So "1" lands after b, "2" before a, "3" after the 1, and "4" before
         // the 2.
         k.special(key::ctrl_pgdn).type("1").special(key::ctrl_home).type("2");
         k.special(key::ctrl_end).type("3").special(key::ctrl_pgup).type("4");
       },
       "42a\nb13"},
      {"word moves", "one two",
       [](ScriptedKeys& k) {
         // Ctrl-Right reaches the start of "two"; Ctrl-Left then goes back to the start of "_two".
         k.special(key::ctrl_right).type("_").special(key::ctrl_left).type("|");
       },
       "one |_two"},
      {"Ctrl-Y lines gather in the clipboard and Ctrl-U pastes them", "a\nb\nc",
       [](ScriptedKeys& k) {
         // Two Ctrl-Y presses gather "a\nb\n", which is then pasted after the new line that
         // follows "c".
         k.press(ctrl('Y')).press(ctrl('Y')).special(key::end).press(key::enter).press(ctrl('U'));
       },
       "c\na\nb\n"},
      {"F7 F8 and Ctrl-K V move a block", "abcdef",
       [](ScriptedKeys& k) {
         // F7 at column 0 and F8 at column 2 mark "ab", and Ctrl-K V moves it to the cursor at the
         // end.
         k.special(f7).special(key::right).special(key::right).special(f8);
         k.special(key::end).press(ctrl('K')).type("v");
       },
       "cdefab"},
      {"Ctrl-K B, K, X cut and P paste", "abcdef",
       [](ScriptedKeys& k) {
         // The key after Ctrl-K may be a letter of either case or its control code: Ctrl-K Ctrl-K
         // ends the block "a", which is cut and pasted at the end.
         k.press(ctrl('K')).type("B").special(key::right).press(ctrl('K')).press(ctrl('K'));
         k.press(ctrl('K')).type("x").special(key::end).press(ctrl('K')).type("p");
       },
       "bcdefa"},
      {"Ctrl-K L and C copy a line, Ctrl-K Y deletes the block", "a\nb",
       [](ScriptedKeys& k) {
         // Ctrl-K L marks "a" with its line end, Ctrl-K C copies it and Ctrl-K Y deletes it,
         // leaving "b".
         k.press(ctrl('K')).type("l").press(ctrl('K')).type("c").press(ctrl('K')).type("y");
         k.special(key::end).press(key::enter).press(ctrl('U'));
       },
       "b\na\n"},
      {"Ctrl-K H hides the block", "abc",
       [](ScriptedKeys& k) {
         k.special(f7).special(key::end).special(f8).press(ctrl('K')).type("h");
         k.press(ctrl('K')).type("y");
       },
       "abc"},
      {"F9 and Ctrl-K U undo", "a",
       [](ScriptedKeys& k) {
         // Each undo takes back one step: F9 removes "z" and Ctrl-K U removes the line break.
         k.type("xy").press(key::enter).type("z").special(f9).press(ctrl('K')).type("u");
       },
       "xya"},
      {"Ctrl-F finds, F3 and Ctrl-L find again", "x1 x2 x3 x4",
       [](ScriptedKeys& k) {
         // A find-again passes over the match at the cursor. So after A it finds x3, after B it
         // finds x4, and after C it wraps round to x1.
         k.special(key::right).press(ctrl('F')).type("x").press(key::enter).type("A");
         k.special(f3).type("B").press(ctrl('L')).type("C").press(ctrl('L')).type("D");
       },
       "Dx1 Ax2 Bx3 Cx4"},
      {"a new search text replaces the offered one", "ab ba",
       [](ScriptedKeys& k) {
         // Ctrl-F offers "ba" again, and typing "a" replaces the offer rather than extending it.
         k.press(ctrl('F')).type("ba").press(key::enter).press(ctrl('F')).type("a");
         k.press(key::enter).type("|");
       },
       "ab b|a"},
      {"Escape in a question leaves only the question", "ab",
       [](ScriptedKeys& k) { k.press(ctrl('F')).type("b").press(key::escape).type("x"); }, "xab"},
      {"Ctrl-R replaces all from the cursor", "a a a",
       [](ScriptedKeys& k) {
         // Answering "a" to the question replaces every later match; the a before the cursor
         // stays.
         k.special(key::right).press(ctrl('R')).type("a").press(key::enter).type("bc");
         k.press(key::enter).type("a");
       },
       "a bc bc"},
      {"Ctrl-R asks at each match", "a a a",
       [](ScriptedKeys& k) {
         // An upper-case N counts as no, and the inserted "aa" is not searched again.
         k.press(ctrl('R')).type("a").press(key::enter).type("aa").press(key::enter);
         k.type("yNy");
       },
       "aa a aa"},
      {"Escape stops a replace; one undo takes it back", "a a a",
       [](ScriptedKeys& k) {
         // Two replacements are made before Escape, and one F9 takes both back.
         k.press(ctrl('R')).type("a").press(key::enter).type("b").press(key::enter);
         k.type("yy").press(key::escape).special(f9);
       },
       "a a a"},
      {"Ctrl-G goes to a line", "1\n2\n3",
       [](ScriptedKeys& k) {
         // "2x" is no line number, so the cursor stays after the "x" and "y" follows it.
         k.press(ctrl('G')).type("3").press(key::enter).type("x");
         k.press(ctrl('G')).type("2x").press(key::enter).type("y");
       },
       "1\n2\nxy3"},
      {"F10 leaves", "", [](ScriptedKeys& k) { k.type("a").special(f10).type("b"); }, "a"},
      {"control codes without a key of their own put nothing in", "",
       [](ScriptedKeys& k) { k.press(3).press(ctrl('Z')).type("a"); }, "a"},
  };
  for (const Case& c : cases) {
    keys = ScriptedKeys();
    c.keys(keys);
    EXPECT_EQ(edit(c.text), c.result) << c.what;
  }
}

// Carriage returns are dropped, while tabs and the final line end stay.
TEST_F(EditorTest, LineEndsComeBackAsTheyWereExceptCarriageReturns) {
  EXPECT_EQ(edit("a\r\n\tb\n"), "a\n\tb\n");
}

// Typing gives "ab", then "c" before the old "x". In overwrite mode Tab still inserts spaces up to
// column 8 rather than overwriting "x", hence Col 9.
TEST_F(EditorTest, HeaderShowsNamePlaceModeAndChange) {
  keys.type("ab").press(key::enter).type("c").special(key::ins).press(key::tab);
  edit("x");
  EXPECT_EQ(header(),
            " input.sm" + std::string(30, ' ') + "Line 2     Col 9    Overwrite Indent * ");
  EXPECT_EQ(screen.screen_cell(2, 1).attr, 0x69);  // the window's colours reversed
  EXPECT_EQ(text_row(0), "ab" + std::string(76, ' '));
  EXPECT_EQ(text_row(1).substr(0, 10), "c       x ");
  // Text row 1 is screen row 4, and text column 8 is screen column 9 behind the frame.
  int row = 0, col = 0;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  EXPECT_EQ(row, 4);
  EXPECT_EQ(col, 9);
}

TEST_F(EditorTest, UndoingEveryChangeClearsTheChangeMark) {
  keys.type("ab").special(f9);
  edit("x");
  EXPECT_EQ(header().substr(69), "Indent   ");
}

// The tab expands to column 8, so after "x" the display column is 9. Moving down keeps that
// display column, which on "ab\tc" is just after "c", at screen column 10.
TEST_F(EditorTest, TabsInTheTextAreShownExpanded) {
  keys.special(key::right).special(key::right).special(key::down);
  EXPECT_EQ(edit("\tx\nab\tc"), "\tx\nab\tc");
  EXPECT_EQ(text_row(0).substr(0, 10), "        x ");
  EXPECT_EQ(text_row(1).substr(0, 10), "ab      c ");
  int row = 0, col = 0;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  EXPECT_EQ(col, 10);  // straight below the cursor's place after "x" on the line above
  EXPECT_EQ(row, 4);
}

// End puts the cursor at display column 120. The last of the 78 columns is kept for the cursor, so
// the view starts at 120 − 77 = 43.
TEST_F(EditorTest, LongLinesScrollSideways) {
  std::string line;
  for (int i = 0; i < 120; ++i) line += static_cast<char>('a' + i % 26);
  keys.special(key::end);
  edit(line + "\nshort");
  // 78 columns are shown; the cursor after the last character is in the last one.
  EXPECT_EQ(text_row(0).substr(0, 77), line.substr(43));
  // The short line ends before column 43, so its row is blank.
  EXPECT_EQ(text_row(1), std::string(78, ' '));
  int row = 0, col = 0;
  ASSERT_TRUE(screen.screen_cursor(row, col));
  EXPECT_EQ(col, 78);
  keys = ScriptedKeys();
  keys.special(key::end).special(key::home);
  edit(line);
  EXPECT_EQ(text_row(0), line.substr(0, 78));
}

TEST_F(EditorTest, PagesAndTheEndOfTheTextScrollDown) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\n";
  keys.special(key::ctrl_end);
  edit(text);
  EXPECT_EQ(text_row(4).substr(0, 7), "line 20");
  EXPECT_EQ(text_row(5).substr(0, 7), "       ");
  keys = ScriptedKeys();
  keys.special(key::pgdn).special(key::pgdn);
  edit(text);
  EXPECT_NE(header().find("Line 11 "), std::string::npos);
  EXPECT_EQ(text_row(0).substr(0, 7), "line 11");
  keys = ScriptedKeys();
  keys.special(key::ctrl_end).special(key::pgup);
  edit(text);
  EXPECT_NE(header().find("Line 16 "), std::string::npos);
  EXPECT_EQ(text_row(0).substr(0, 7), "line 11");
}

// The block runs from b to just before e: b, c, the line end at column 3 and d show reversed.
TEST_F(EditorTest, TheBlockIsShownReversed) {
  keys.special(key::right).special(f7).special(key::down).special(f8);
  edit("abc\ndef");
  auto attr = [&](int n, int col) { return screen.screen_cell(3 + n, 1 + col).attr; };
  EXPECT_EQ(attr(0, 0), 0x1E);
  EXPECT_EQ(attr(0, 1), 0x69);
  EXPECT_EQ(attr(0, 3), 0x69);  // the line end
  EXPECT_EQ(attr(0, 4), 0x1E);
  EXPECT_EQ(attr(1, 0), 0x69);
  EXPECT_EQ(attr(1, 1), 0x1E);
}

// No key follows either message, so the header still shows it when the editor returns.
TEST_F(EditorTest, MessagesReplaceTheHeaderUntilTheNextKey) {
  keys.press(ctrl('F')).type("zz").press(key::enter);
  edit("abc");
  EXPECT_EQ(header().substr(0, 16), " Not found: zz  ");
  keys = ScriptedKeys();
  keys.press(ctrl('K')).type("c");
  edit("abc");
  EXPECT_EQ(header().substr(0, 19), " No block is marked");
  EXPECT_EQ(clipboard.text, "");
}

// Keys that note the header line as it stands each time the editor waits for a key.
class HeaderWatchingKeys : public KeySource {
 public:
  // Records the header before every read, including the final read that returns -1.
  HeaderWatchingKeys(const TextScreen& screen, ScriptedKeys& keys) : screen_(screen), keys_(keys) {}
  int read_code() override {
    headers.push_back(screen_.screen_row_text(2).substr(1, 78));
    return keys_.read_code();
  }
  std::vector<std::string> headers;

 private:
  const TextScreen& screen_;
  ScriptedKeys& keys_;
};

// Ten keys plus the closing read give 11 headers; each is noted before the next key is read.
// Header [1] follows Ctrl-K, [3] and [5] follow Ctrl-F and "ab", [7] shows Ctrl-R offering the
// last search text, and [10] follows the Escape that ends the replace.
TEST_F(EditorTest, QuestionsAndHintsAppearOnTheHeader) {
  keys.press(ctrl('K')).press(key::escape).press(ctrl('F')).type("ab").press(key::enter);
  keys.press(ctrl('R')).press(key::enter).press(key::enter).press(key::escape);
  HeaderWatchingKeys watching(screen, keys);
  edit_text(screen, watching, clipboard, "xab", options);
  ASSERT_EQ(watching.headers.size(), 11u);
  // The whole hint fits in the header of a full-width window.
  EXPECT_EQ(watching.headers[1],
            " ^K  B begin K end L line C copy X cut V move Y delete P paste H hide I indent");
  EXPECT_EQ(watching.headers[3].substr(0, 8), " Find:  ");
  EXPECT_EQ(watching.headers[5].substr(0, 10), " Find: ab ");
  EXPECT_EQ(watching.headers[7].substr(0, 13), " Replace: ab ");
  EXPECT_EQ(watching.headers[8].substr(0, 16), " Replace with:  ");
  EXPECT_EQ(watching.headers[9].substr(0, 15), " Replace this? ");
  EXPECT_EQ(watching.headers[10].substr(0, 16), " 0 replacements ");
}

// The copied text stays in the clipboard object, so a later edit_text given the same clipboard
// pastes it.
TEST_F(EditorTest, TheClipboardIsSharedBetweenEditors) {
  keys.special(f7).special(key::end).special(f8).press(ctrl('K')).type("c");
  edit("sin(x)^2");
  EXPECT_EQ(clipboard.text, "sin(x)^2");
  keys = ScriptedKeys();
  keys.type("y := ").press(ctrl('U'));
  EXPECT_EQ(edit(""), "y := sin(x)^2");
}

// The callback opens a window over the editor; afterwards the editor selects its own window again
// and redraws the text.
TEST_F(EditorTest, F1ShowsTheHelpFileAndComesBackToTheWindow) {
  std::string shown;
  options.show_help = [&](const std::string& file) {
    shown = file;
    screen.create(40, 0x70, 0x70, " Help ", 3, 3, 10, 60);
  };
  keys.special(key::f1).type("a");
  EXPECT_EQ(edit(""), "a");
  EXPECT_EQ(shown, "qorvanel.hlp");
  EXPECT_EQ(screen.current(), 2);
  EXPECT_EQ(text_row(0).substr(0, 2), "a ");
}

// The window made last is the one edited, and with no frame its text starts at column 0 of row 20.
TEST_F(EditorTest, AOneRowWindowHasNoHeader) {
  screen.create(5, 0x07, 0, "", 20, 0, 1, 80);
  keys.type("x");
  EXPECT_EQ(edit("abc"), "xabc");
  EXPECT_EQ(screen.screen_row_text(20).substr(0, 5), "xabc ");
}

}  // namespace
}  // namespace qv
