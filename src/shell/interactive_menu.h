// The program's menu bar: its titles, their columns on the menu line and their items.
#pragma once

#include <vector>

#include "textui/menu_engine.h"

namespace qv {

// Titles in order: File, Input, Run, Output, Color, Help, Example, Keyword. Capitals are the
// hot keys.
const std::vector<Curtain>& program_menu();

}  // namespace qv
