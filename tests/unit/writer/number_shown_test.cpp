/*
 * Checks format_shown against exact text. It writes a number using the digits count and the
 * whole-numbers-in-full switch from Preferences. The file also checks that default Preferences
 * give the same text as format_general for a spread of values.
 */
#include <gtest/gtest.h>

#include <string>

#include "writer/number_format.h"

namespace qv {
namespace {

struct Row {
  double value;
  int digits;
  bool whole_in_full;
  const char* shown;
};

TEST(NumberShown, FollowsThePreferences) {
  // With whole_in_full set, whole values below 2^53 in magnitude are written in full. 2^53 itself
  // (9.0072e+15, trailing zero dropped) and 2^60 fall back to the digits rule. 2.5 is not whole,
  // so it also follows the digits rule.
  const Row rows[] = {
      // The definition's preferences are "%g".
      {3628800, 6, false, "3.6288e+06"},
      {1.0 / 3, 6, false, "0.333333"},
      {-0.0, 6, false, "0"},
      // More digits.
      {3628800, 15, false, "3628800"},
      {1.0 / 3, 15, false, "0.333333333333333"},
      {0.1, 15, false, "0.1"},
      {1e20, 15, false, "1e+20"},
      {2.0 / 3, 1, false, "0.7"},
      // Whole numbers in full below 2^53, whatever the digits.
      {3628799, 6, true, "3628799"},
      {-9007199254740991.0, 6, true, "-9007199254740991"},
      {9007199254740992.0, 6, true, "9.0072e+15"},
      {1152921504606846976.0, 15, true, "1.15292150460685e+18"},
      {2.5, 6, true, "2.5"},
      {-0.0, 6, true, "0"},
  };
  for (const Row& row : rows) {
    Preferences preferences;
    preferences.digits = row.digits;
    preferences.whole_numbers_in_full = row.whole_in_full;
    EXPECT_EQ(format_shown(row.value, preferences), row.shown)
        << row.value << " with " << row.digits << " digits";
  }
}

TEST(NumberShown, DefinitionPreferencesAgreeWithTheGeneralForm) {
  for (double v : {0.0, 1.0, -2.5, 1234567.0, 1e-5, 123.456789, 1e300, 3.0e-300}) {
    EXPECT_EQ(format_shown(v, Preferences{}), format_general(v)) << v;
  }
}

}  // namespace
}  // namespace qv
