// The encodings of text outside the program. Inside, every string is code page 437 bytes; files,
// standard input and standard output carry them either as those bytes or as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class TextEncoding {
  cp437,  // the bytes as they are
  utf8,
};

// UTF-8 text as code page 437 bytes. ASCII stays as it is; a character beyond it becomes the
// code page 437 character that shows it (a few look-alikes count, see cp437.h), else "?". A
// byte that does not belong to a well-formed UTF-8 sequence is taken as the code page 437
// character it already is, so a file written in code page 437 still reads as it was meant.
std::string utf8_to_cp437(std::string_view text);

// Code page 437 bytes as UTF-8. Bytes below 128 stay as they are (line ends, tabs); every
// other byte becomes the character the PC shows for it, except that the top half of the
// PC's two-row integral sign (the math notation's integral) becomes the integral sign.
std::string cp437_to_utf8(std::string_view text);

// Text read in `encoding`, as the program holds it; and back.
std::string decode_text(std::string_view text, TextEncoding encoding);
std::string encode_text(std::string_view text, TextEncoding encoding);

// How many bytes the UTF-8 sequence starting with `lead` has: 1 for ASCII, 2 to 4 for a lead
// byte, 0 for a byte that cannot start a sequence.
int utf8_sequence_length(unsigned char lead);

// The character of one whole UTF-8 sequence; nothing when it is not well formed.
std::optional<char32_t> utf8_character(std::string_view sequence);

// Characters as code page 437 text ("?" for those it lacks, ASCII as it is), and back: for
// line editors that work in characters.
std::string characters_to_cp437(std::u32string_view text);
std::u32string cp437_to_characters(std::string_view text);

}  // namespace qv
