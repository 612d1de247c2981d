// The step between the core's UTF-16 strings and the wide strings of the
// Win32 calls, taken at the edge only: on Windows both are UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is a UTF-16 code unit on Windows");

inline std::wstring ToWide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline std::u16string FromWide(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

}  // namespace quorvel
