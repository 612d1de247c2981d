// AnalyseRecording: one conversion from the recording to the macro file.

#include "recording_conversion.h"

#include <new>
#include <string>
#include <string_view>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "leftover_file.h"
#include "recording_parser.h"
#include "step_passes.h"
#include "text_files.h"
#include "text_services.h"
#include "utf8_to_ansi.h"

namespace quorvel {

namespace {

std::u16string_view TranscodeFailure(TranscodeResult result) {
  switch (result) {
    case TranscodeResult::kSourceMissing:
      return messages::kCannotReadRecording;
    case TranscodeResult::kTargetExists:
      return messages::kCannotCreateTempFile;
    default:
      return messages::kCannotConvertRecording;
  }
}

[[noreturn]] void Fail(std::u16string_view message) { throw ConversionError(std::u16string(message)); }

}  // namespace

ConversionOutcome RecordingConversion::AnalyseRecording() {
  const std::u16string trimmed_path(TrimSpaces(RecordingPath));
  if (trimmed_path.empty()) return ConversionOutcome::kBlankPath;
  if (!files_.IsFile(trimmed_path)) {
    ui_.ShowMissingFileMessage();
    return ConversionOutcome::kMissingFile;
  }

  // What the user is told when a file service fails at the current stage.
  std::u16string_view failure = messages::kCannotCreateTempFile;
  try {
    LeftoverFile temp(files_, files_.ProgramFolder() + kPathSeparator + u"Temp.txt");
    failure = messages::kCannotDeleteTempFile;
    if (files_.IsFile(temp.Path())) files_.Delete(temp.Path());

    // The transcoder gets the path as stored: spaces around it are part of it.
    const TranscodeResult transcoded = ConvertUtf8File(files_, RecordingPath, temp.Path());
    if (transcoded != TranscodeResult::kConverted) Fail(TranscodeFailure(transcoded));

    failure = messages::kCannotReadTempFile;
    {
      LineReader lines(files_, temp.Path());
      List1.Clear();
      List2.Clear();
      List3.Clear();
      while (!lines.AtEnd()) {
        if (ParseRecordingAnsiLine(lines.ReadAnsiLine(), List1, List2, List3)) break;
      }
      RunDelayPass(StepIndex, List3);
      RunKeyboardFilter(StepIndex, List1, List2, List3);
    }
    if (List3.Count() == 0) Fail(messages::kNoMouseSteps);

    // Temp.txt goes before the macro file is moved into place, so that a
    // conversion either finishes whole or changes nothing.
    failure = messages::kCannotDeleteTempFile;
    files_.Delete(temp.Path());
    temp.Keep();

    failure = messages::kCannotWriteMacroFile;
    WriteMacroFile();
  } catch (const FileError&) {
    Fail(failure);
  } catch (const std::bad_alloc&) {
    Fail(messages::kOutOfMemory);
  }
  return ConversionOutcome::kWritten;
}

}  // namespace quorvel
