// The menu loop: the bar, its curtains and keys until an action ends the program.
#pragma once

#include <cstdint>
#include <vector>

#include "model/store.h"
#include "textui/key_source.h"
#include "textui/menu_engine.h"
#include "textui/text_screen.h"

namespace qv {

// Draws the bar in the current window with `attr` and handles keys until an action ends the
// program or the keys run out (input closed). The menu state is kept as the store's pdwstate
// entry. An action that fails with an exception is abandoned and the loop goes on.
void menuloop(TextScreen& screen, KeySource& keys, Store& store, const std::vector<Curtain>& menu,
              std::uint8_t attr, const MenuAction& action);

}  // namespace qv
