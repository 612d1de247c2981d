#include "decimal_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace quorvel {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

double LeadingNumber(std::u16string_view text) {
  // Collect the number as ASCII and let from_chars do the rounding, so that
  // long fractions read exactly as a compiler would read them.
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && text[i] == u'-') {
    number += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += static_cast<char>(text[i]);
  if (i < text.size() && text[i] == u'.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += static_cast<char>(text[i]);
  }
  if (digits == 0) return 0.0;

  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Only a digit string beyond the double range gets here.
    const bool negative = number.front() == '-';
    const bool tiny = number.find_first_of("123456789") > number.find('.');
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

std::u16string DecimalText(std::int64_t number) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  return std::u16string(digits.data(), result.ptr);
}

}  // namespace quorvel
