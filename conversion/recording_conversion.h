// A whole conversion, from a recording path to the macro file beside it,
// with the state it works on: the step table and the macro file's text.
#pragma once

#include <memory>
#include <string>

#include "file_services.h"
#include "step_table.h"

namespace quorvel {

enum class ConversionOutcome {
  kWritten,      // the macro file was written
  kBlankPath,    // the path was empty once trimmed: nothing done
  kMissingFile,  // the path named no file: nothing done; the user is told
                 // messages::kMissingFile
};

class RecordingConversion {
 public:
  explicit RecordingConversion(FileServices& files) : files_(files) {}
  RecordingConversion(const RecordingConversion&) = delete;
  RecordingConversion& operator=(const RecordingConversion&) = delete;

  // Converts the recording named by RecordingPath. Throws ConversionError
  // when it cannot; nothing is left half-written then, and an earlier macro
  // file stays as it was.
  ConversionOutcome AnalyseRecording();

  std::u16string RecordingPath;
  StepTable Steps;
  std::u16string MacroFileText;

 private:
  // Transcodes the recording into the Temp.txt in `folder`, reading its text
  // into the step table as it is written, and returns the folder's lock,
  // which the conversion holds until its macro file is in place; nothing
  // when Temp.txt cannot be made there because the folder cannot be written
  // (and `may_fall_back` allows giving up on it).
  std::unique_ptr<FileLock> ReadThroughTempFile(const std::u16string& folder, bool may_fall_back);
  void WriteMacroFile();

  FileServices& files_;
};

}  // namespace quorvel
