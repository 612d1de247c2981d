// A whole conversion, from a recording path to the macro file beside it,
// with the state it works on: the step table (List1 actions, List2 cursor
// lines, List3 times and then delays) and the macro text (Text2).
#pragma once

#include <cstdint>
#include <string>

#include "conversion_ui.h"
#include "file_services.h"
#include "step_list.h"

namespace quorvel {

enum class ConversionOutcome {
  kWritten,      // the macro file was written
  kBlankPath,    // the path was empty once trimmed: nothing done
  kMissingFile,  // the path named no file: the missing-file message was shown
};

class RecordingConversion {
 public:
  RecordingConversion(FileServices& files, ConversionUi& ui) : files_(files), ui_(ui) {}
  RecordingConversion(const RecordingConversion&) = delete;
  RecordingConversion& operator=(const RecordingConversion&) = delete;

  // Converts the recording named by RecordingPath. Throws ConversionError
  // when it cannot; nothing is left half-written then.
  ConversionOutcome AnalyseRecording();

  std::u16string RecordingPath;
  std::int32_t StepIndex = 0;
  StepList List1;
  StepList List2;
  StepList List3;
  std::u16string Text2;

 private:
  void WriteMacroFile();

  FileServices& files_;
  ConversionUi& ui_;
};

// Seconds since midnight of a time text with its quotes and colons removed.
std::int32_t TimeToSeconds(std::u16string time_text);

}  // namespace quorvel
