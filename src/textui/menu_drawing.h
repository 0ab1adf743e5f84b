// How the menu engine draws: the bar, highlights, hot-key marks and the curtain box.
#pragma once

#include <cstdint>
#include <string>

#include "textui/menu_engine.h"
#include "textui/text_screen.h"

namespace qv {

// Column of a text's hot key (its first capital letter), or of its first character when it has
// none.
std::size_t hotkey_mark_column(const std::string& text);

// Marks the hot key of `text`, written from (row, column) of the current window, by toggling
// the intensity of `attr`.
void draw_hotkey_mark(TextScreen& screen, int row, int column, const std::string& text,
                      std::uint8_t attr);

// Writes every title at its column on row 0 with `attr` and its hot-key mark.
void draw_menu_bar(TextScreen& screen, const std::vector<Curtain>& menu, std::uint8_t attr);

// Moves the title highlight of the bar (the current window) from title `from` to `to`.
void move_title_highlight(TextScreen& screen, const std::vector<Curtain>& menu, int from, int to,
                          std::uint8_t attr);

// Creates the curtain window of `title` (which has items) and makes it current, with row 1
// highlighted.
void draw_curtain(TextScreen& screen, const Curtain& title, int width, std::uint8_t attr);

// Moves the row highlight of the open curtain from row `from` to `to` (1-based).
void move_row_highlight(TextScreen& screen, const Curtain& title, int width, int from, int to,
                        std::uint8_t attr);

// Where a window of that size goes so that it stays on the 25 x 80 screen: moved up and left
// only as far as needed.
ScreenPlace fitwindow(int row, int column, int height, int width);

// The index of the first text whose hot key is `code` in upper case, else of the first text
// holding `code` in lower case; -1 when there is neither.
int hotkey_search(const std::vector<std::string>& texts, int code);

// The highlight of `attr`: foreground and background swapped, intensity kept, blink dropped.
std::uint8_t reverseattr(std::uint8_t attr);

}  // namespace qv
