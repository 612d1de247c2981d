// FNV-1a over UTF-16 code units: a short name that stands for a long text
// (a lock's for a folder's path, a staging file's for a macro file's name),
// the same in every run of the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

inline std::uint64_t Fnv1a(std::u16string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char16_t unit : text) hash = (hash ^ unit) * 0x100000001b3ULL;
  return hash;
}

// The hash as 16 lower-case hex digits.
inline std::u16string HexDigits(std::uint64_t hash) {
  std::u16string hex(16, u'0');
  for (std::size_t i = 16; i-- > 0; hash >>= 4) hex[i] = u"0123456789abcdef"[hash & 0xF];
  return hex;
}

}  // namespace quorvel
