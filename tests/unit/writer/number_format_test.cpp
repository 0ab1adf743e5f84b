/*
 * Checks the two fixed number formats against exact text. format_general is expected to give six
 * significant digits in printf %g style, and format_whole writes a value's integer digits with no
 * exponent.
 */
#include "writer/number_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/notation_writer.h"

namespace qv {
namespace {

struct FormatRow {
  double value;
  std::string expected;
};

TEST(NumberFormat, GeneralFormatHasSixSignificantDigits) {
  // 999999.5 rounds to seven digits, so it switches to exponent form. 0.00001 switches too, since
  // its exponent is below -4. Negative zero loses its sign.
  std::vector<FormatRow> rows = {
      {3, "3"},
      {-2.5, "-2.5"},
      {1.0 / 3, "0.333333"},
      {1234567, "1.23457e+06"},
      {1e6, "1e+06"},
      {999999, "999999"},
      {999999.5, "1e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1e16, "1e+16"},
      {-0.0, "0"},
      {0, "0"},
      {1e-300, "1e-300"},
      {-123.456789, "-123.457"},
  };
  for (const FormatRow& row : rows) EXPECT_EQ(format_general(row.value), row.expected);
}

TEST(NumberFormat, WholeFormatWritesEveryDigit) {
  // The literal 9007199254740993.0 cannot be held by a double and becomes 2^53, so
  // 9007199254740992 is the digit string written.
  std::vector<FormatRow> rows = {
      {0, "0"},
      {-0.0, "0"},
      {-22, "-22"},
      {1234567, "1234567"},
      {9007199254740993.0, "9007199254740992"},
      {-999999999999999, "-999999999999999"},
  };
  for (const FormatRow& row : rows) EXPECT_EQ(format_whole(row.value), row.expected);
}

TEST(NumberFormat, WholeFormatOfAHugeValueIsNotCut) {
  // Only the leading 17 digits are compared, because the double nearest 1e300 need not be exactly
  // ten to the 300th. The length of 301 shows there is no exponent and no cut.
  std::string text = format_whole(1e300);
  EXPECT_EQ(text.size(), 301u);
  EXPECT_EQ(text.substr(0, 17), "10000000000000000");
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
}  // namespace qv
