// Code page 437, the character set of every string in the system: its byte classes and
// lower-case mapping, and its translation to and from Unicode, the terminal's.
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

// The glyph a PC screen shows for a code page 437 byte (control codes included, as smileys,
// arrows and so on); 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t ch);

// The code page 437 byte from 128 up that shows `u`, for typed characters beyond ASCII; a few
// look-alikes count too (Greek beta and mu, the n-ary sum, element-of, the integral). Nothing
// when code page 437 has no such character.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);

}  // namespace qv

// Byte classes and the lower-case mapping, as the tokenizer reads names and numbers.
namespace qv::cp437 {

constexpr bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr bool is_lower(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0x81 && c <= 0x8D) || c == 0x91 ||
         (c >= 0x93 && c <= 0x98) || c == 0x9B || (c >= 0x9F && c <= 0xA4) || c == 0xA6 ||
         c == 0xA9;
}

constexpr bool is_upper(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0x8E && c <= 0x90) || c == 0x92 || c == 0x99 ||
         c == 0x9A || c == 0x9D || c == 0x9E || c == 0xA5 || c == 0xA7 || c == 0xAA;
}

constexpr bool is_letter(unsigned char c) { return is_lower(c) || is_upper(c); }

// 0x1A is the DOS end-of-file mark, which counts as a blank.
constexpr bool is_blank(unsigned char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

constexpr unsigned char to_lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  switch (c) {
    case 0x8E: return 0x84;
    case 0x8F: return 0x86;
    case 0x92: return 0x91;
    case 0x99: return 0x94;
    case 0x9A: return 0x81;
    case 0x9D: return 0x9B;
    case 0x9E: return 0x9F;
    case 0xA5: return 0xA4;
    case 0xA7: return 0xA6;
    case 0xAA: return 0xA9;
    default: return c;  // 0x90 has no lower-case form in the code page and stays
  }
}

}  // namespace qv::cp437
