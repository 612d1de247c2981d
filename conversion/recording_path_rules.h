// Which paths the two ways in accept, and where the macro file goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

// The command line's argument text, trimmed of spaces, when it names an
// existing ordinary file whose last four characters are ".mht" in any letter
// case. A text that then starts and ends with a double quote names the path
// between them, as it stands.
std::optional<std::u16string> CommandLineRecordingPath(std::u16string_view argument_text,
                                                        FileServices& files);

// A dropped path is accepted when its last four characters, upper-cased, are
// ".MHT". It is not trimmed.
bool IsDroppedRecordingPath(std::u16string_view path);

// The recording path less its last three characters, followed by "sd".
std::u16string MacroFilePath(std::u16string_view recording_path);

}  // namespace quorvel
