// UTF-8 straight to the ANSI code page, without the UTF-16 text in between,
// for the well-formed start of some bytes. Native build only: the Windows
// program leaves every conversion to the system and converts nothing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// Appends the ANSI text of the longest start of the bytes that is complete,
// well-formed UTF-8 and returns its length; what follows it, from its first
// ill-formed or truncated sequence on, is left to the decoder.
std::size_t AppendWellFormedAsAnsi(const std::uint8_t* bytes, std::size_t n, std::string& ansi);

}  // namespace quorvel
