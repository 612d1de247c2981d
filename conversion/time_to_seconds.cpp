#include "time_to_seconds.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "decimal_numbers.h"

namespace quorvel {

namespace {

// A part holds at most two characters, so it reads as -9 to 99. Halves go to
// the even neighbour (the default rounding mode).
std::int32_t PartValue(std::u16string_view part) {
  return static_cast<std::int32_t>(std::nearbyint(LeadingNumber(part)));
}

}  // namespace

std::int32_t TimeToSeconds(std::u16string_view text) {
  const std::size_t length = text.size();
  std::u16string_view hours;
  std::u16string_view minutes;
  std::u16string_view seconds;
  if (length == 5) {
    // The recorder writes hours below ten with one digit: "9:30:05".
    hours = text.substr(0, 1);
    minutes = text.substr(1, 2);
    seconds = text.substr(3, 2);
  } else {
    hours = length < 2 ? text : text.substr(0, 2);
    minutes = length < 3 ? std::u16string_view() : text.substr(2, length == 3 ? 1 : 2);
    seconds = length < 2 ? text : text.substr(length - 2, 2);
  }
  return PartValue(hours) * 3600 + PartValue(minutes) * 60 + PartValue(seconds);
}

}  // namespace quorvel
