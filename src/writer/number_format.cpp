#include "writer/number_format.h"

#include <cstdio>
#include <string>

#include "writer/notation_writer.h"

namespace qv {

namespace {

// A zero read back from text must not carry a sign, so -0.0 is written as 0.
double without_negative_zero(double v) { return v + 0.0; }

std::string format_with(const char* format, double v) {
  char small[64];
  int length = std::snprintf(small, sizeof small, format, v);
  if (length < static_cast<int>(sizeof small)) return std::string(small, length);
  // Fixed notation of a huge value needs one character per digit.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, v);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::string format_general(double v) { return format_with("%g", without_negative_zero(v)); }

std::string format_whole(double v) { return format_with("%.0f", without_negative_zero(v)); }

}  // namespace qv
