// Code page 936 as glibc's iconv defines it, in constant tables that the
// build generates (cp936_table_generator.cpp). Native build only.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::cp936 {

// Every UTF-16 code unit's bytes: a single byte below 0x100, a lead and a
// trail byte above it, 0 for a character the code page lacks (surrogates
// included).
extern const std::array<std::uint16_t, 0x10000> kEncode;
// The character of every byte pair, indexed by lead << 8 | trail; 0 where
// the pair is none.
extern const std::array<char16_t, 0x10000> kDecodePairs;
// The character of every single byte above ASCII; 0 where it is none.
extern const std::array<char16_t, 0x100> kDecodeSingles;

inline bool IsLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace quorvel::cp936
