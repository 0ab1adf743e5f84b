// Code page 437, the character set of every string in the system, and Unicode, the terminal's.
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

// The glyph a PC screen shows for a code page 437 byte (control codes included, as smileys,
// arrows and so on); 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t ch);

// The code page 437 byte from 128 up that shows `u`, for typed characters beyond ASCII; a few
// look-alikes count too (Greek beta and mu, the n-ary sum, element-of). Nothing when code
// page 437 has no such character.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);

}  // namespace qv
