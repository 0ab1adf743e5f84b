// Line input in a window.
#pragma once

#include <optional>
#include <string>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Reads one line with echo in the current window; nothing when the user presses escape.
std::optional<std::string> read_line_in_window(TextScreen& screen, KeySource& keys);

}  // namespace qv
