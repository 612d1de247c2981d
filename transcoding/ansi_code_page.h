// Conversion between UTF-16 text and the system ANSI code page: the Windows
// code page of the process on Win32, code page 936 (GBK) on POSIX.
// A character the code page cannot hold (U+FFFD, a lone surrogate) becomes
// "?", as Windows' default character does.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view bytes);

}  // namespace quorvel
