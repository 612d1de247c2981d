#include "time_to_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quorvel {
namespace {

TEST(TimeToSeconds, ReadsHoursMinutesAndSecondsAtFixedPlaces) {
  const struct {
    std::u16string text;
    std::int32_t seconds;
  } cases[] = {
      {u"093005", 34205},   {u"101530", 36930}, {u"235959", 86399}, {u"000000", 0},
      // The recorder's one-digit hours: H MM SS.
      {u"93005", 34205},    {u"00231", 151},    {u"95959", 35999},
      // Other lengths overlap or skip characters.
      {u"1530", 55830},     {u"123", 43403},    {u"12", 43212},     {u"7", 25207},
      {u"", 0},             {u"1234567", 45307},
      // Parts that are not plain digits.
      {u"09ab05", 32405},   {u"-10000", -3600},
      // Fractions round to the nearest whole number, halves to the even one.
      {u"0000.5", 0},       {u"0000.6", 1},     {u"00.500", 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(TimeToSeconds(cases[i].text), cases[i].seconds) << "case " << i;
  }
}

}  // namespace
}  // namespace quorvel
