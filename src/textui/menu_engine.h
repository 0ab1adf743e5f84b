// The pull-down menu engine: a one-line menu bar, curtains hanging below its titles, and the
// keys that move between them and choose (title number, item number).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/store.h"
#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// One title of the menu bar and the items of its curtain (none for a title chosen directly).
struct Curtain {
  int column = 0;  // where the title starts on row 0
  std::string title;
  std::vector<std::string> items;
};

// The window number of the open curtain.
inline constexpr int kCurtainWindow = 8;

// What the menu does once an action is done.
enum class AfterAction { next_key, end_program };

// Called with (title number, item number), both 1-based, item 0 for a title without items. It
// must leave the current window as it found it.
using MenuAction = std::function<AfterAction(int title, int item)>;

// Draws the bar in the current window with `attr` and handles keys until an action ends the
// program or the keys run out (input closed). The menu state is kept as the store's pdwstate
// entry. An action that fails with an exception is abandoned and the loop goes on.
void menuloop(TextScreen& screen, KeySource& keys, Store& store, const std::vector<Curtain>& menu,
              std::uint8_t attr, const MenuAction& action);

// The highlight of `attr`: foreground and background swapped, intensity kept, blink dropped.
std::uint8_t reverseattr(std::uint8_t attr);

struct ScreenPlace {
  int row = 0;
  int column = 0;
  bool operator==(const ScreenPlace&) const = default;
};

// Where a window of that size goes so that it stays on the 25 x 80 screen: moved up and left
// only as far as needed.
ScreenPlace fitwindow(int row, int column, int height, int width);

// The index of the first text whose hot key is `code` in upper case, else of the first text
// holding `code` in lower case; -1 when there is neither.
int hotkey_search(const std::vector<std::string>& texts, int code);

}  // namespace qv
