// A recording named on the command line, converted: the run both programs
// make of their command line, each telling the user in its own way (the
// native driver on standard error, the Windows program in its one box).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "exit_status.h"
#include "file_services.h"

namespace quorvel {

// What the user is told about, and how it is worded.
enum class Notice {
  kMissingFile,       // the recording had gone when the conversion started
  kConversionFailed,  // the conversion failed, for the reason given
};
using Tell = std::function<void(Notice notice, std::u16string_view message)>;

// Converts the recording that the argument text (everything after the
// program's name) names, as an existing file ending in ".mht", and returns
// the exit status; nothing when the text names no recording.
std::optional<ExitStatus> RunCommandLine(std::u16string_view argument_text, FileServices& files, const Tell& tell);

}  // namespace quorvel
