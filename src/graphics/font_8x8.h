// The built-in 8 x 8 font (text font 0) for the code page 437 characters.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

// Eight rows, top first; the highest bit of a row is its leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

const Glyph8x8& glyph_8x8(unsigned char c);

}  // namespace qv
