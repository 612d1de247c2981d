// A conversion as a user starts it, by a drop or from a command line: what
// it comes to, and the sentence the user is told.
#pragma once

#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

struct ConversionReport {
  bool written = false;
  // What the user is told: empty when the macro file was written or the path
  // was blank.
  std::u16string message;
  // The message is messages::kMissingFile: the path named no file.
  bool missing_file = false;
};

// ConvertRecording, with every way it can end turned into a report. Throws
// nothing but std::bad_alloc, where not even the report can be made.
ConversionReport RunConversion(FileServices& files, std::u16string_view recording_path);

}  // namespace quorvel
