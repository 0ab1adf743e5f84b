// How numbers are written: the general form of results and whole numbers in full.
#pragma once

#include <string>

namespace qv {

// "%g": six significant digits, the shorter of fixed and exponent form.
std::string format_general(double v);

// A whole number below 1e16 in magnitude with every digit and no decimal point.
std::string format_whole(double v);

}  // namespace qv
