// The tokenizer: statement text into tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Splits statement text into tokens; never fails.
std::vector<std::string> tokenize(std::string_view text);

// Maps every upper-case letter (ASCII and code page 437) to its lower-case form.
std::string apply_lowercase(std::string_view text);

}  // namespace qv
