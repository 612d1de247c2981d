// UTF-8 straight to the ANSI code page, without the UTF-16 text in between,
// for the well-formed start of some bytes. Native build only: the Windows
// program leaves every conversion to the system and converts nothing here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

// Writes the ANSI text of the longest start of the bytes that is complete,
// well-formed UTF-8 to `out`, which has room for `n` bytes (no character
// takes more bytes in the code page than in UTF-8), sets `written` to its
// length and returns the length of that start; what follows it, from its
// first ill-formed or truncated sequence on, is left to the decoder.
std::size_t WriteWellFormedAsAnsi(const std::uint8_t* bytes, std::size_t n, char* out, std::size_t& written);

}  // namespace quorvel
