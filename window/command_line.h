// The argument text of the process's command line.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Everything on a full command line (as GetCommandLineW returns it) after the
// program's own name, formed the way the C runtime forms WinMain's command
// line argument:
//  - the name runs to the first blank outside double quotes, a quote
//    switching "inside quotes" on and off ("C:\Program Files\Quorvel.exe"
//    is one name);
//  - the blanks after it are skipped, a blank being any code unit up to and
//    including U+0020 (space, tab, control characters).
// The rest is returned unchanged: inner and trailing blanks and double quotes
// stay.
std::u16string ArgumentText(std::u16string_view command_line);

}  // namespace quorvel
