// The file chooser.
#pragma once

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

}  // namespace qv
