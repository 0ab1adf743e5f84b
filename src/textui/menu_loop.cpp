/*
 * Runs the pull-down menu, reading keys until the source closes or an action asks to end the
 * program. Each key moves the title and row highlights and opens or closes the curtain window. The
 * state lives only in store.pdwstate, as one entry written by store_state after each change and
 * read back by stored_state at the start of every turn. An action that changes the store therefore
 * changes where the menu resumes. perform stores the state before calling the action; an empty
 * menu returns at once.
 */
#include "textui/menu_loop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "textui/menu_drawing.h"
#include "textui/menu_engine.h"
#include "textui/menu_keys.h"

namespace qv {

namespace {

// The pdwstate entry: Row of the open curtain (1-based, 0 without a curtain window), Main (the
// highlighted title, 0-based), Mode, Count and Width of the open curtain.
struct MenuState {
  int row = 0;
  int main = 0;
  bool down = false;
  int count = 0;
  int width = 0;
};

constexpr const char* kUp = "up";
constexpr const char* kDown = "down";

void store_state(Store& store, const MenuState& state) {
  // Clearing first leaves exactly one entry, the one stored_state reads.
  store.pdwstate.clear();
  store.pdwstate.push_back(
      {state.row, state.main, state.down ? kDown : kUp, state.count, state.width});
}

class MenuLoop {
 public:
  MenuLoop(TextScreen& screen, KeySource& keys, Store& store, const std::vector<Curtain>& menu,
           std::uint8_t attr, const MenuAction& action)
      : screen_(screen), keys_(keys), store_(store), menu_(menu), attr_(attr), action_(action) {}

  void run() {
    if (menu_.empty()) return;
    draw_menu_bar(screen_, menu_, attr_);
    // Moving from title 0 to itself just draws the first highlight.
    move_title_highlight(screen_, menu_, 0, 0, attr_);
    store_state(store_, MenuState{});
    for (;;) {
      MenuState state = stored_state();
      KeyName key = readkey(keys_);
      if (key.kind == KeyKind::closed) return;
      if (handle(key, state) == AfterAction::end_program) return;
    }
  }

 private:
  int titles() const { return static_cast<int>(menu_.size()); }

  // What the store holds; a state that no longer fits this menu starts over.
  MenuState stored_state() const {
    if (store_.pdwstate.empty()) return {};
    const MenuStateEntry& entry = store_.pdwstate.front();
    // Any symbol other than "down" reads as the bar mode.
    MenuState state{entry.a, entry.b, entry.symbol == kDown, entry.c, entry.d};
    if (state.main < 0 || state.main >= titles()) return {};
    if (!state.down) return {0, state.main, false, 0, 0};
    int items = static_cast<int>(menu_[static_cast<std::size_t>(state.main)].items.size());
    // A stored curtain must still match its title: a count of 3 for a title that now has 5 items
    // starts over.
    if (state.row < 0 || state.row > items || state.count != items) return {};
    return state;
  }

  AfterAction handle(const KeyName& key, MenuState state) {
    switch (key.kind) {
      case KeyKind::right:
      case KeyKind::left: {
        // Left adds titles()-1 modulo the count: with 4 titles, title 0 goes to 3.
        int step = key.kind == KeyKind::right ? 1 : titles() - 1;
        int next = (state.main + step) % titles();
        // An open curtain is closed before the highlight moves and reopened under the new title.
        if (state.down) close_curtain(state);
        move_title_highlight(screen_, menu_, state.main, next, attr_);
        state.main = next;
        if (state.down) open_curtain(state);
        store_state(store_, state);
        return AfterAction::next_key;
      }
      case KeyKind::up:
        if (!state.down || state.row <= 1) return AfterAction::next_key;
        return move_row(state, state.row - 1);
      case KeyKind::down:
        if (state.down) {
          if (state.row >= state.count) return AfterAction::next_key;
          return move_row(state, state.row + 1);
        }
        // On a title without items this only sets the mode; a later Enter then performs it with
        // item 0.
        open_curtain(state);
        store_state(store_, state);
        return AfterAction::next_key;
      case KeyKind::cr:
        if (state.down) return perform(state, state.main + 1, state.row);
        open_curtain(state);
        if (state.count == 0) return perform(state, state.main + 1, 0);
        store_state(store_, state);
        return AfterAction::next_key;
      case KeyKind::char_: return typed(state, key.value);
      case KeyKind::esc:
        if (!state.down) return AfterAction::next_key;
        close_curtain(state);
        state = MenuState{0, state.main, false, 0, 0};
        store_state(store_, state);
        return AfterAction::next_key;
      default: return AfterAction::next_key;
    }
  }

  // A typed character chooses a title while no curtain is shown, else an item of the curtain.
  AfterAction typed(MenuState& state, int code) {
    // Row 0 while down means a title without items, so letters still pick titles.
    if (!state.down || state.row == 0) {
      std::vector<std::string> names;
      for (const Curtain& title : menu_) names.push_back(title.title);
      int found = hotkey_search(names, code);
      if (found < 0) return AfterAction::next_key;
      // No curtain window is open in either case, so none needs closing.
      move_title_highlight(screen_, menu_, state.main, found, attr_);
      state.main = found;
      open_curtain(state);
      if (state.count == 0) return perform(state, found + 1, 0);
      store_state(store_, state);
      return AfterAction::next_key;
    }
    int found = hotkey_search(menu_[static_cast<std::size_t>(state.main)].items, code);
    if (found < 0) return AfterAction::next_key;
    // An item's hot key highlights the item and performs it at once, unlike the arrows.
    move_row_highlight(screen_, menu_[static_cast<std::size_t>(state.main)], state.width, state.row,
                       found + 1, attr_);
    state.row = found + 1;
    return perform(state, state.main + 1, state.row);
  }

  AfterAction move_row(MenuState& state, int row) {
    move_row_highlight(screen_, menu_[static_cast<std::size_t>(state.main)], state.width, state.row,
                       row, attr_);
    state.row = row;
    store_state(store_, state);
    return AfterAction::next_key;
  }

  // Mode becomes "down" even for a title without items, which has no curtain window (Row 0).
  void open_curtain(MenuState& state) {
    const Curtain& title = menu_[static_cast<std::size_t>(state.main)];
    state.down = true;
    state.count = static_cast<int>(title.items.size());
    state.width = 0;
    for (const std::string& item : title.items) {
      state.width = std::max(state.width, static_cast<int>(item.size()));
    }
    // Row 0 marks that no curtain window exists; close_curtain relies on it.
    state.row = 0;
    if (state.count == 0) return;
    draw_curtain(screen_, title, state.width, attr_);
    state.row = 1;
  }

  void close_curtain(const MenuState& state) {
    if (state.row != 0 && screen_.select(kCurtainWindow)) screen_.remove();
  }

  // The state is stored first, so the action sees the menu as it now stands. A failing action
  // is abandoned without a report, back in the window it started from.
  AfterAction perform(const MenuState& state, int title, int item) {
    store_state(store_, state);
    int window = screen_.current();
    try {
      return action_(title, item);
    } catch (const std::exception&) {
      screen_.select(window);
      return AfterAction::next_key;
    }
  }

  TextScreen& screen_;
  KeySource& keys_;
  Store& store_;
  // The menu and the action are held by reference; the loop lives only for one menuloop call.
  const std::vector<Curtain>& menu_;
  std::uint8_t attr_;
  const MenuAction& action_;
};

}  // namespace

void menuloop(TextScreen& screen, KeySource& keys, Store& store, const std::vector<Curtain>& menu,
              std::uint8_t attr, const MenuAction& action) {
  MenuLoop(screen, keys, store, menu, attr, action).run();
}

}  // namespace qv
