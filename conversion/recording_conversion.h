// A whole conversion, from a recording path to the macro file beside it.
#pragma once

#include <string_view>

#include "file_services.h"

namespace quorvel {

enum class ConversionOutcome {
  kWritten,      // the macro file was written
  kBlankPath,    // the path was empty once trimmed: nothing done
  kMissingFile,  // the path named no file: nothing done; the user is told
                 // messages::kMissingFile
};

// Converts the recording at `recording_path`, as the way in gave it (a
// command line's trimmed and unquoted, a drop's as it came), and writes the
// macro file beside it. Throws ConversionError when it cannot; nothing is
// left half-written then, and an earlier macro file stays as it was.
ConversionOutcome ConvertRecording(FileServices& files, std::u16string_view recording_path);

}  // namespace quorvel
