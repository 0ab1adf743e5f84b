// The colour choice.
#pragma once

#include "textui/key_source.h"
#include "textui/text_screen.h"

namespace qv {

// Which attribute of the current window the colour choice changes.
enum class ColourTarget { text = 0, frame = 1 };

// Lets the user pick a new attribute for the current window and applies it; escape keeps the
// old one.
void choose_colour(TextScreen& screen, KeySource& keys, ColourTarget target);

}  // namespace qv
