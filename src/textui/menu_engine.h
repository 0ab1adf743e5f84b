// The pull-down menu engine's shapes: a one-line menu bar, curtains hanging below its titles,
// and the actions chosen by (title number, item number).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

struct ScreenPlace {
  int row = 0;
  int column = 0;
  bool operator==(const ScreenPlace&) const = default;
};

}  // namespace qv
