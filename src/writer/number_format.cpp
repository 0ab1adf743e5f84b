#include "writer/number_format.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

// "%g" is "%.6g".
std::string format_general(double v) { return format_with("%.*g", 6, without_negative_zero(v)); }

std::string format_whole(double v) { return format_with("%.*f", 0, without_negative_zero(v)); }

std::string format_shown(double v, const Preferences& preferences) {
  // Every whole number below 2^53 is exact in a double, so all its digits mean something.
  constexpr double exact_whole_limit = 9007199254740992.0;
  if (preferences.whole_numbers_in_full && std::floor(v) == v && std::fabs(v) < exact_whole_limit) {
    return format_whole(v);
  }
  // More than 17 digits only show the binary value's noise.
  int digits = std::clamp(preferences.digits, 1, 17);
  return format_with("%.*g", digits, without_negative_zero(v));
}

}  // namespace qv
