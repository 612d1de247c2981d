/*
 * Converts UTF-16 to UTF-8 one code point at a time, joining a high surrogate with a low one that
 * follows it and writing U+FFFD for any surrogate left unpaired. HasLoneSurrogate walks the text
 * with the same pairing rule, so it is true exactly when EncodeUtf8 would replace a surrogate.
 */
#include "utf8_encoder.h"

#include <cstdint>

#include "unicode_rules.h"

namespace quorvel {
namespace {

using utf16::IsHighSurrogate;
using utf16::IsLowSurrogate;

}  // namespace

bool HasLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string utf8;
  // Reserving one byte per code unit is enough for ASCII text; other text grows as it is appended.
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (IsHighSurrogate(code) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Joining a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and ++i consumes
      // the trail.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (code >> 18));
      utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace quorvel
