// The space trim of the recording's lines and of the paths the user gives.
#pragma once

#include <string_view>

namespace quorvel {

// The text without its leading and trailing U+0020; tabs and other blanks
// stay. The result views the text it was given.
inline std::u16string_view TrimSpaces(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

}  // namespace quorvel
