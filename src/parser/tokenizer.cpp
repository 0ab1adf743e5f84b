// Lower-case conversion and splitting statement text into tokens.
#include "parser/tokenizer.h"

#include <cstdint>

#include "io/cp437.h"
#include "parser/number_literal.h"
#include "parser/read_statement.h"

namespace qv {

namespace {

using cp437::is_blank;
using cp437::is_digit;
using cp437::is_letter;

unsigned char byte_at(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

std::size_t skip_blanks(std::string_view text, std::size_t i) {
  while (i < text.size() && is_blank(byte_at(text, i))) ++i;
  return i;
}

int digit_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Length of an unsigned integer at the start of `text` (decimal, 0x hexadecimal or 0o octal)
// that fits in 32 bits; 0 when there is none.
std::size_t integer_length(std::string_view text) {
  int base = 10;
  std::size_t start = 0;
  if (text.size() >= 2 && text[0] == '0') {
    if (text[1] == 'x' || text[1] == 'X') {
      base = 16;
      start = 2;
    } else if (text[1] == 'o' || text[1] == 'O') {
      base = 8;
      start = 2;
    }
  }
  constexpr std::uint64_t kLimit = 4294967295u;
  std::uint64_t value = 0;
  std::size_t i = start;
  while (i < text.size() && digit_value(byte_at(text, i)) < base) {
    value = value * base + digit_value(byte_at(text, i));
    if (value > kLimit) return 0;
    ++i;
  }
  return i > start ? i : 0;
}

// A number token starting at a digit: the integer, unless it fails or runs on into a fraction or
// an exponent, in which case the real literal at the same place.
std::size_t number_length(std::string_view text) {
  std::size_t len = integer_length(text);
  if (len > 0 && len + 1 < text.size()) {
    char next = text[len];
    unsigned char after = byte_at(text, len + 1);
    bool runs_on = is_digit(after) ||
                   (after == '-' && len + 2 < text.size() && is_digit(byte_at(text, len + 2)));
    if ((next == '.' || next == 'e' || next == 'E') && runs_on) len = 0;
  }
  return len > 0 ? len : real_literal_length(text);
}

std::size_t name_length(std::string_view text) {
  std::size_t i = 1;
  while (i < text.size()) {
    unsigned char c = byte_at(text, i);
    if (!is_letter(c) && !is_digit(c) && c != '_') break;
    ++i;
  }
  return i;
}

// The length of the token that starts at `text[0]`, which is not a blank.
std::size_t token_length(std::string_view text) {
  unsigned char first = byte_at(text, 0);
  if (is_digit(first)) return number_length(text);
  if (is_letter(first)) return name_length(text);
  return 1;
}

}  // namespace

std::string apply_lowercase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(cp437::to_lower(static_cast<unsigned char>(c)));
  return lowered;
}

std::vector<std::string> tokenize(std::string_view text) {
  text = text.substr(0, text.find('\0'));  // a NUL byte is the end of the text
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  for (;;) {
    std::size_t start = skip_blanks(text, pos);
    if (start == text.size() || text[start] == '#') break;
    // A string literal starts only at the very first character of the remaining text.
    if (text[pos] == '"') {
      std::size_t close = text.find('"', pos + 1);
      if (close != std::string_view::npos) {
        tokens.emplace_back("\"");
        tokens.emplace_back(text.substr(pos + 1, close - pos - 1));
        tokens.emplace_back("\"");
        pos = close + 1;
        continue;
      }
    }
    std::size_t len = token_length(text.substr(start));
    tokens.emplace_back(text.substr(start, len));
    pos = start + len;
  }
  return tokens;
}

}  // namespace qv
