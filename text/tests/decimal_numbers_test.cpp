/*
 * Checks LeadingNumber, which reads an optional minus, ASCII digits and an optional fractional
 * part at the start of UTF-16 text and gives 0 when no number begins it, and DecimalText, which
 * writes a 64-bit integer as plain digits.
 */
#include "decimal_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace quorvel {
namespace {

TEST(LeadingNumber, ReadsTheNumberThatBeginsTheText) {
  const struct {
    std::u16string text;
    double value;
  } cases[] = {
      {u"", 0},          {u"abc", 0},      {u"-", 0},        {u".", 0},         {u"-.", 0},
      {u"09", 9},        {u"42abc", 42},   {u"-17", -17},    {u"3.25s", 3.25},  {u".5", 0.5},
      {u"-0.5", -0.5},   {u"7.", 7},       {u" 5", 0},       {u"+5", 0},        {u"1e3", 1},
      {u"1,5", 1},       {u"--1", 0},      {u"86399", 86399}, {u"2147483648", 2147483648.0},
      {u"\uFF11", 0},  // a full-width digit is not a digit here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
  // Exact equality with the literal 0.1 means the digits must round to the nearest double.
  EXPECT_EQ(LeadingNumber(u"0.1"), 0.1);
  // Four hundred nines overflow a double to infinity, while a lone 1 four hundred and one places
  // after the point underflows to zero.
  EXPECT_EQ(LeadingNumber(std::u16string(400, u'9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber(u"0." + std::u16string(400, u'0') + u"1"), 0.0);
}

TEST(DecimalText, PlainDigitsWithMinus) {
  const struct {
    std::int64_t number;
    std::u16string text;
  } cases[] = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {86399, u"86399"},
      {-86399, u"-86399"},
      {std::numeric_limits<std::int32_t>::max(), u"2147483647"},
      {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"},
  };
  // The int64 minimum's magnitude, 9223372036854775808, is one more than the int64 maximum.
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.number), c.text);
}

}  // namespace
}  // namespace quorvel
