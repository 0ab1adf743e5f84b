// Decimal real literals: how far one reaches in the text, and the value of a number token.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qv {

// Length of the longest prefix of `text` of the form digits ["." digits] [("e"|"E") [sign] digits];
// 0 when `text` does not begin with a digit.
std::size_t real_literal_length(std::string_view text);

// The value of a token that is a whole decimal real literal, blanks after it allowed; empty for
// any other token (0x1F, 1e, .5, inf). Values beyond the range of a double read as infinity,
// values below it as 0, as strtod gives them.
std::optional<double> number_value(std::string_view token);

}  // namespace qv
