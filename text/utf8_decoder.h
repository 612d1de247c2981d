// UTF-8 to UTF-16 for the recording: MultiByteToWideChar(CP_UTF8, 0) on Win32,
// an own decoder on POSIX. Never fails: ill-formed input becomes U+FFFD and a
// zero byte becomes U+0000.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quorvel {

std::u16string DecodeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace quorvel
