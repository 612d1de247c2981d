/*
 * Converts UTF-16 to UTF-8, joining a lead surrogate with a directly following trail into one code
 * point and turning every unpaired surrogate into U+FFFD. HasLoneSurrogate applies the same
 * pairing rule and reports whether any such replacement would happen.
 */
#include "utf8_encoder.h"

#include <cstdint>

namespace quorvel {
namespace {

bool IsLeadSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsTrailSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool HasLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A valid pair skips its trail. A trail on its own, or a lead at the end or before a
    // non-trail, is lone.
    if (IsLeadSurrogate(text[i]) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      ++i;
    } else if (IsLeadSurrogate(text[i]) || IsTrailSurrogate(text[i])) {
      return true;
    }
  }
  return false;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string utf8;
  // This is only a lower bound, since each code unit yields at least one byte.
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (IsLeadSurrogate(code) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      // For example, D800 followed by DC00 gives 0x10000 + (0 << 10) + 0 = 0x10000, and i moves
      // past the trail.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
    } else if (IsLeadSurrogate(code) || IsTrailSurrogate(code)) {
      code = 0xFFFD;
    }
    // The byte count follows the range: one byte below 0x80, two below 0x800, three below 0x10000,
    // four otherwise. For example, 0x10000 becomes F0 90 80 80.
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
