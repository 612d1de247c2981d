// The macro file, written beside the recording.
#pragma once

#include <string_view>

#include "file_services.h"

namespace quorvel {

// Writes the macro text, in the ANSI code page and followed by CR LF, as the
// file at `path`, replacing an earlier one whole. It is written in full
// under a staging name beside it, flushed to the disk, then moved into
// place, so that a failure, or a power cut, leaves the earlier macro file or
// the new one. Throws ConversionError (kWritingMacroFile).
void WriteMacroFile(FileServices& files, std::u16string_view path, std::u16string_view text);

}  // namespace quorvel
