#include "text_services.h"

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

std::u16string_view TrimSpaces(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

double LeadingNumber(std::u16string_view text) {
  // A whole number of up to 15 digits, such as every time and delay of a
  // recording, is exact in a double and read directly.
  {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative) ++i;
    const std::size_t first = i;
    std::uint64_t whole = 0;
    for (; i < text.size() && i - first < 16 && IsDigit(text[i]); ++i) whole = whole * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    const std::size_t digits = i - first;
    if (digits > 0 && digits <= 15 && (i == text.size() || (text[i] != u'.' && !IsDigit(text[i])))) {
      const auto value = static_cast<double>(whole);
      return negative ? -value : value;
    }
  }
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
