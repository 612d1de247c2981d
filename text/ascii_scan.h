// Word-at-a-time scans over text: eight bytes (or four UTF-16 code units)
// are loaded as one 64-bit word and tested at once, which is what makes the
// ASCII bulk of a recording cheap to pass through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorvel::ascii {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
// The bits that make a UTF-16 code unit other than ASCII, for four units.
inline constexpr std::uint64_t kNonAsciiUnitBits = 0xFF80FF80FF80FF80ULL;

inline std::uint64_t LoadWord(const void* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline bool IsAscii(std::uint8_t byte) { return byte < 0x80; }

// Whether any of the eight bytes of `word` lies below `limit` (at most 0x80).
inline bool HasByteBelow(std::uint64_t word, std::uint8_t limit) {
  return ((word - kOnes * limit) & ~word & kHighBits) != 0;
}

// The end of the run of ASCII bytes that starts at `i`: 32 bytes at a time,
// then 8, then one.
inline std::size_t AsciiRunEnd(const std::uint8_t* bytes, std::size_t i, std::size_t n) {
  while (i + 32 <= n && ((LoadWord(bytes + i) | LoadWord(bytes + i + 8) | LoadWord(bytes + i + 16) |
                          LoadWord(bytes + i + 24)) & kHighBits) == 0) {
    i += 32;
  }
  while (i + 8 <= n && (LoadWord(bytes + i) & kHighBits) == 0) i += 8;
  while (i < n && IsAscii(bytes[i])) ++i;
  return i;
}

// The end of the run of ASCII code units that starts at `i`.
inline std::size_t AsciiRunEnd(const char16_t* units, std::size_t i, std::size_t n) {
  while (i + 4 <= n && (LoadWord(units + i) & kNonAsciiUnitBits) == 0) i += 4;
  while (i < n && units[i] < 0x80) ++i;
  return i;
}

}  // namespace quorvel::ascii
