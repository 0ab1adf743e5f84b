// Questions the editor asks on its header line (what to find, which line to go to).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Reads an answer after `question`, offering `initial`: Enter takes it, the first typed
// character replaces it, Backspace shortens it. Nothing on escape.
std::optional<std::string> ask_line(TextScreen& screen, KeySource& keys, std::string_view question,
                                    std::string initial);

// Waits for one of the upper-case letters of `answers`, typed in either case; 0 on escape.
char ask_choice(TextScreen& screen, KeySource& keys, std::string_view question,
                std::string_view answers);

}  // namespace qv
