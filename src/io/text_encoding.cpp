/*
 * Converts text between the code page 437 bytes the program holds and UTF-8, and between those
 * bytes and Unicode characters. Decoding walks a string by lead byte: utf8_sequence_length sizes
 * each sequence, decode_sequence checks and assembles it, and unicode_to_cp437 picks the byte to
 * keep, with '?' as fallback. Encoding maps each high byte through text_character and writes it
 * with append_utf8. decode_text and encode_text pick a direction by encoding, and for cp437 they
 * copy the bytes unchanged.
 */
#include "io/text_encoding.h"

#include <cstdint>

#include "io/cp437.h"

namespace qv {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character of the well-formed sequence of `length` bytes at `at`; nothing for an overlong
// form, a surrogate or a value beyond Unicode.
std::optional<char32_t> decode_sequence(std::string_view text, std::size_t at, int length) {
  // A sequence cut off by the end of the text fails here, before any byte past the end is read.
  if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  auto byte = [&](int i) {
    return static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
  };
  // Both tables are indexed by length, so entries 0 and 1 are unused; the smallest check rejects
  // overlong forms. For C3 A9, u starts at 0x03, then (0x03 << 6) | 0x29 gives 0xE9, which is at
  // least 0x80.
  static constexpr unsigned char lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t u = byte(0) & lead_bits[length];
  for (int i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return std::nullopt;
    u = (u << 6) | (byte(i) & 0x3F);
  }
  if (u < smallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

// Writes one character in the shortest UTF-8 form for its value; for U+222B the three-byte branch
// yields E2 88 AB.
void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

// Continuation bytes, C0 and C1 (which could only start overlong forms) and bytes above F4 return
// 0, so callers treat them as single bytes that are not UTF-8.
int utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::string utf8_to_cp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    auto lead = static_cast<unsigned char>(text[at]);
    int length = utf8_sequence_length(lead);
    if (length == 1) {
      out.push_back(static_cast<char>(lead));
      ++at;
      continue;
    }
    // A length of 0 skips decoding; both it and a failed decode take the single-byte path, so a
    // lead byte followed by ASCII keeps the lead and reads the ASCII on the next turn.
    std::optional<char32_t> u = length > 1 ? decode_sequence(text, at, length) : std::nullopt;
    if (!u) {
      // Not UTF-8: the byte is a code page 437 character already.
      out.push_back(static_cast<char>(lead));
      ++at;
      continue;
    }
    // A character that code page 437 cannot show still consumes its whole sequence and becomes one
    // '?'.
    std::optional<std::uint8_t> shown = unicode_to_cp437(*u);
    out.push_back(shown ? static_cast<char>(*shown) : '?');
    at += static_cast<std::size_t>(length);
  }
  return out;
}

namespace {

// The character a byte stands for in text: the PC's glyph, except that the top half of the
// two-row integral sign, which the math notation writes as the integral, is the integral.
char32_t text_character(unsigned char byte) {
  constexpr unsigned char integral_top = 0xF4;
  return byte == integral_top ? U'\u222B' : cp437_to_unicode(byte);
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      append_utf8(out, text_character(byte));
    }
  }
  return out;
}

std::optional<char32_t> utf8_character(std::string_view sequence) {
  if (sequence.empty()) return std::nullopt;
  int length = utf8_sequence_length(static_cast<unsigned char>(sequence[0]));
  // A single ASCII byte is its own character; an ASCII byte with more after it, or a text whose
  // size differs from its lead's length, is not one whole sequence.
  if (length == 1 && sequence.size() == 1) return static_cast<char32_t>(sequence[0]);
  if (length < 2 || sequence.size() != static_cast<std::size_t>(length)) return std::nullopt;
  return decode_sequence(sequence, 0, length);
}

std::string characters_to_cp437(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t u : text) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    std::optional<std::uint8_t> shown = unicode_to_cp437(u);
    out.push_back(shown ? static_cast<char>(*shown) : '?');
  }
  return out;
}

std::u32string cp437_to_characters(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x80 ? static_cast<char32_t>(byte) : text_character(byte));
  }
  return out;
}

std::string decode_text(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? utf8_to_cp437(text) : std::string(text);
}

std::string encode_text(std::string_view text, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? cp437_to_utf8(text) : std::string(text);
}

}  // namespace qv
