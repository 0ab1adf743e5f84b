#include "writer/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "writer/notation_writer.h"

namespace qv {

namespace {

// A zero read back from text must not carry a sign, so -0.0 is written as 0.
double without_negative_zero(double v) { return v + 0.0; }

// `format` takes the precision, then the value: "%.*g" or "%.*f".
std::string format_with(const char* format, int precision, double v) {
  char small[64];
  int length = std::snprintf(small, sizeof small, format, precision, v);
  if (length < static_cast<int>(sizeof small)) return std::string(small, length);
  // Fixed notation of a huge value needs one character per digit.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, v);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Whole numbers are most of what is written; below 10^15 both "%.0f" and "%.*g" with at least
// as many digits write exactly their decimal digits, which to_chars writes far faster.
bool small_whole(double v, int digits) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  return std::floor(v) == v && std::fabs(v) < kPowers[std::clamp(digits, 0, 15)];
}

std::string whole_digits(double v) {
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(v)).ptr;
  return std::string(text, end);
}

}  // namespace

// "%g" is "%.6g".
std::string format_general(double v) { return format_with("%.*g", 6, without_negative_zero(v)); }

std::string format_whole(double v) {
  if (small_whole(v, 15)) return whole_digits(v);
  return format_with("%.*f", 0, without_negative_zero(v));
}

std::string format_shown(double v, const Preferences& preferences) {
  // Every whole number below 2^53 is exact in a double, so all its digits mean something.
  constexpr double exact_whole_limit = 9007199254740992.0;
  if (preferences.whole_numbers_in_full && std::floor(v) == v && std::fabs(v) < exact_whole_limit) {
    return format_whole(v);
  }
  // More than 17 digits only show the binary value's noise.
  int digits = std::clamp(preferences.digits, 1, 17);
  if (small_whole(v, digits)) return whole_digits(v);
  return format_with("%.*g", digits, without_negative_zero(v));
}

}  // namespace qv
