// The text viewer with search.
#pragma once

#include <string_view>

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Shows text read-only in the current window (scrolling, search) until the user leaves it.
void view_text(TextScreen& screen, KeySource& keys, std::string_view text);

}  // namespace qv
