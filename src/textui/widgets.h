// The small services of the text interface, each working in the current window: line input,
// a read-only viewer, a file chooser and a colour choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Reads one line with echo in the current window; nothing when the user presses escape.
std::optional<std::string> read_line_in_window(TextScreen& screen, KeySource& keys);

// Shows text read-only in the current window (scrolling, search) until the user leaves it.
void view_text(TextScreen& screen, KeySource& keys, std::string_view text);

// Lists the files of `directory` matching `mask` ("*.sm", case-blind as on DOS) in the current
// window, sorted, and returns the path of the one chosen; nothing on escape or when no file
// matches.
std::optional<std::string> choose_file(TextScreen& screen, KeySource& keys,
                                       const std::string& directory, const std::string& mask);

// Which attribute of the current window the colour choice changes.
enum class ColourTarget { text = 0, frame = 1 };

// Lets the user pick a new attribute for the current window and applies it; escape keeps the
// old one.
void choose_colour(TextScreen& screen, KeySource& keys, ColourTarget target);

}  // namespace qv
