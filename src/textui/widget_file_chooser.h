// The file chooser.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Lists the files of `directory` matching `mask` ("*.sm", case-blind as on DOS) in the current
// window, sorted, and returns the path of the one chosen; nothing on escape or when no file
// matches.
std::optional<std::string> choose_file(TextScreen& screen, KeySource& keys,
                                       const std::string& directory, const std::string& mask);

// Lets the user walk the folders from `directory` and choose a file in the current window. A
// folder lists "../" and its sub-folders first (their names end in "/"), then its files
// matching `preferred` (the first of them chosen at the start), then every other file; names
// starting with "." are left out. Enter on a folder goes into it, and `show_folder` is told
// of every folder listed, the first included (the caller may title the window afresh).
// Returns the path of the file chosen: relative when it lies in or under the current
// directory, else absolute; nothing on escape.
std::optional<std::string> browse_for_file(
    TextScreen& screen, KeySource& keys, const std::string& directory, const std::string& preferred,
    const std::function<void(const std::string&)>& show_folder);

}  // namespace qv
