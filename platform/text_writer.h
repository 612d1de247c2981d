// The text writer: text written in the system ANSI code page, as Temp.txt and
// the macro file are.
#pragma once

#include <string_view>

#include "file_services.h"

namespace quorvel {

// Writes the text in the ANSI code page followed by CR LF.
void WriteText(OutputFile& file, std::u16string_view text);

}  // namespace quorvel
