// Conversion between UTF-16 text and the system ANSI code page: the Windows
// code page of the process on Win32; on POSIX, code page 936 as glibc's iconv
// defines it (GBK).
//
// The two agree wherever Windows has a character of its own for a code unit
// or a byte pair (cp936_tables_test.cpp holds one against the other), but
// for about 2,560 code units that the native build writes as "?": the 2,150
// of the private use area (U+E000 to U+E864 and U+F8F5), which Windows
// writes as the code page's user-defined byte pairs, and 412 characters the
// code page lacks, for which Windows writes a look-alike ("¦" as "|", "ª" as
// "a"). Everything else the code page cannot hold (U+FFFD, a lone surrogate)
// becomes "?" in both, Windows' default character.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view bytes);

}  // namespace quorvel
