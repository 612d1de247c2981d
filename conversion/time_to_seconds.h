// The time of a recorded step in seconds since midnight.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel {

// Seconds since midnight of a time text with its quotes and colons removed
// ("093005", or "93005" for the recorder's one-digit hours).
std::int32_t TimeToSeconds(std::u16string_view time_text);

}  // namespace quorvel
