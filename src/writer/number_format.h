// How numbers are written: the general form of results and whole numbers in full.
#pragma once

#include <string>

#include "model/store.h"

namespace qv {

// "%g": six significant digits, the shorter of fixed and exponent form.
std::string format_general(double v);

// A whole number below 1e16 in magnitude with every digit and no decimal point.
std::string format_whole(double v);

// A real as results show it: the general form with the preferred number of significant digits,
// or every digit of a whole number below 2^53 in magnitude when that is preferred. The
// definition's preferences give format_general.
std::string format_shown(double v, const Preferences& preferences);

}  // namespace qv
