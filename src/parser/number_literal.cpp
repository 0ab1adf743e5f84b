/*
 * Measures and converts decimal real literals. real_literal_length finds how far a literal
 * reaches, and number_value checks that only blanks follow it before converting it with
 * from_chars. When from_chars reports the value out of range, out_of_range_value supplies the
 * strtod-style infinity or zero instead.
 */
#include "parser/number_literal.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "io/cp437.h"

namespace qv {

namespace {

// Counts the digits from `from` on; 0 when `from` is at the end or not at a digit.
std::size_t digit_run(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && cp437::is_digit(static_cast<unsigned char>(text[i]))) ++i;
  return i - from;
}

// from_chars leaves the value alone when it is out of range; strtod would give infinity for an
// overflow and 0 for an underflow. Which of the two it is follows from the literal's order of
// magnitude: the place of its first non-zero digit plus the exponent.
double out_of_range_value(std::string_view literal) {
  // `order` counts the integer digits from the first non-zero one, or minus the zeros between the
  // point and that digit. For example, "0.00123e-400" gives -2, then -402 after the exponent, so
  // 0; "12.5e308" gives 2, then 310, so infinity.
  long long order = 0;
  bool seen_point = false;
  bool seen_nonzero = false;
  std::size_t i = 0;
  for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
    char c = literal[i];
    if (c == '.') {
      seen_point = true;
    } else if (!seen_nonzero) {
      if (c != '0') {
        seen_nonzero = true;
        if (!seen_point) order = 1;
      } else if (seen_point) {
        --order;
      }
    } else if (!seen_point) {
      ++order;
    }
  }
  if (!seen_nonzero) return 0.0;
  if (i < literal.size()) {
    ++i;
    bool negative = i < literal.size() && literal[i] == '-';
    if (i < literal.size() && (literal[i] == '-' || literal[i] == '+')) ++i;
    long long exponent = 0;
    for (; i < literal.size(); ++i) {
      // Growth stops past a billion so a long exponent cannot overflow; only the sign of `order`
      // is used afterwards.
      if (exponent < 1000000000LL) exponent = exponent * 10 + (literal[i] - '0');
    }
    order += negative ? -exponent : exponent;
  }
  return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

// A point or an exponent marker joins only when digits follow it: "1.e5" gives 1, and "2e+x" gives
// 1.
std::size_t real_literal_length(std::string_view text) {
  std::size_t len = digit_run(text, 0);
  if (len == 0) return 0;
  if (len < text.size() && text[len] == '.') {
    std::size_t fraction = digit_run(text, len + 1);
    if (fraction > 0) len += 1 + fraction;
  }
  if (len < text.size() && (text[len] == 'e' || text[len] == 'E')) {
    std::size_t at = len + 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponent = digit_run(text, at);
    if (exponent > 0) len = at + exponent;
  }
  return len;
}

std::optional<double> number_value(std::string_view token) {
  std::size_t len = real_literal_length(token);
  if (len == 0) return std::nullopt;
  for (std::size_t i = len; i < token.size(); ++i) {
    if (!cp437::is_blank(static_cast<unsigned char>(token[i]))) return std::nullopt;
  }
  std::string_view literal = token.substr(0, len);
  double value = 0.0;
  auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value,
                                      std::chars_format::general);
  // Only the out-of-range error reaches the fallback; any other failure, or a stop before the
  // literal's end, gives no value.
  if (error == std::errc::result_out_of_range) return out_of_range_value(literal);
  if (error != std::errc() || end != literal.data() + literal.size()) return std::nullopt;
  return value;
}

}  // namespace qv
