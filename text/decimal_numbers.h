// Numbers in text: the leading-number parse and the decimal text of a whole
// number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// The value of the decimal number that begins the text: an optional "-",
// digits, an optional "." and more digits ("09" is 9, ".5" is 0.5).
// 0 when the text does not begin with a number. Never fails.
double LeadingNumber(std::u16string_view text);

// Plain decimal digits, with "-" in front of a negative number.
std::u16string DecimalText(std::int64_t number);

}  // namespace quorvel
