// The conversion, top down: the recording's text goes into Temp.txt while
// the data block is read from it, the steps' times become waits, keyboard
// steps go, and the rest becomes the macro file.
//
// Temp.txt is still written although nothing reads it back: the transcoder
// has always left the recording's text there while a conversion runs, and a
// folder or disk that cannot take it still stops the conversion with a
// message, as it always has; the data block is read from the same text as
// it goes into the file.
#include "recording_conversion.h"

#include <new>

#include "conversion_error.h"
#include "macro_file.h"
#include "macro_text.h"
#include "recording_path_rules.h"
#include "step_passes.h"
#include "step_reader.h"
#include "temp_file.h"
#include "trim.h"

namespace quorvel {

namespace {

// The recording's steps, read from its text as it goes into Temp.txt. A
// transcoding failure comes first; then one of reading the steps.
RecordedSteps ReadSteps(TempFile& temp, std::u16string_view recording_path) {
  StepReader reader;
  temp.Write(recording_path, reader);
  return reader.Finish();
}

}  // namespace

ConversionOutcome ConvertRecording(FileServices& files, std::u16string_view recording_path) {
  const std::u16string_view trimmed = TrimSpaces(recording_path);
  if (trimmed.empty()) return ConversionOutcome::kBlankPath;
  if (!files.IsFile(trimmed)) return ConversionOutcome::kMissingFile;

  try {
    TempFile temp(files);
    const MacroSteps steps = WithoutKeyboardSteps(WithDelays(ReadSteps(temp, recording_path)));
    if (steps.delays.empty()) throw ConversionError(ConversionStep::kFindingMouseSteps);
    // Temp.txt goes before the macro file is moved into place, so that a
    // conversion either finishes whole or changes nothing.
    temp.Remove();
    WriteMacroFile(files, MacroFilePath(recording_path), MacroText(steps));
    return ConversionOutcome::kWritten;
  } catch (const std::bad_alloc&) {
    throw ConversionError(ConversionStep::kFindingMemory);
  }
}

}  // namespace quorvel
