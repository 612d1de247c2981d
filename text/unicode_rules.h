// The rules of UTF-8 and UTF-16 that the decoder, the transcoder and the
// encoder share: which bytes make a well-formed sequence, and which code
// units are surrogates.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel::utf8 {

inline bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte begins: a sequence of `length` bytes whose second byte
// lies in [low, high]; the narrower ranges after E0, ED, F0 and F4 exclude
// overlong forms, surrogates and code points above U+10FFFF. A length of 0:
// the byte begins no sequence (ASCII, a continuation byte, C0, C1, F5-FF).
struct Lead {
  std::size_t length;
  std::uint8_t low;
  std::uint8_t high;
};

inline constexpr Lead LeadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, byte == 0xE0 ? std::uint8_t{0xA0} : std::uint8_t{0x80},
                                            byte == 0xED ? std::uint8_t{0x9F} : std::uint8_t{0xBF}};
  if (byte >= 0xF0 && byte <= 0xF4) return {4, byte == 0xF0 ? std::uint8_t{0x90} : std::uint8_t{0x80},
                                            byte == 0xF4 ? std::uint8_t{0x8F} : std::uint8_t{0xBF}};
  return {0, 0, 0};
}

// The bits of the code point that a lead byte of a sequence of `length`
// bytes carries.
inline std::uint32_t LeadBits(std::uint8_t lead, std::size_t length) {
  return lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
}

// Whether `second` may follow `lead` in a well-formed sequence.
inline bool Continues(const Lead& lead, std::uint8_t second) { return second >= lead.low && second <= lead.high; }

}  // namespace quorvel::utf8

namespace quorvel::utf16 {

inline bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace quorvel::utf16
