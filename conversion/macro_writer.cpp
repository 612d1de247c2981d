// WriteMacroFile: the macro text, written beside the recording.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "leftover_file.h"
#include "macro_text.h"
#include "recording_conversion.h"
#include "recording_path_rules.h"
#include "staging_file.h"
#include "text_writer.h"

namespace quorvel {

namespace {

// A new file beside the macro file, under the first staging name that
// nothing (file, folder or link) has yet, once what stopped conversions left
// there is gone, so that staging never writes over or through anything of
// the user's. Creating it is the test, so no other process can take the name
// in between.
std::unique_ptr<OutputFile> CreateStagingFile(FileServices& files, const std::u16string& target,
                                              std::u16string& path) {
  RemoveStaleStagingFiles(files, target);
  for (std::int64_t n = 1;; ++n) {
    path = StagingPath(target, n);
    try {
      return files.CreateOutput(path, NewFile::kUsual);
    } catch (const FileError& error) {
      if (error.Cause() != FileFailure::kAlreadyExists) throw;
    }
  }
}

[[noreturn]] void FailToWrite(const FileError& error) {
  throw ConversionError(error.Cause() == FileFailure::kDiskFull
                            ? std::u16string(messages::kMacroFileDiskFull)
                            : messages::WithCause(messages::kCannotWriteMacroFile, error.Cause()));
}

}  // namespace

void RecordingConversion::WriteMacroFile() {
  MacroFileText = MacroText(Steps);
  if (MacroFileText.empty()) throw ConversionError(std::u16string(messages::kNoMouseSteps));

  // Written in full beside the target and flushed to the disk first, so that
  // a failure, or a power cut, leaves the earlier macro file or the new one.
  const std::u16string target = MacroFilePath(RecordingPath);
  try {
    std::u16string staging_path;
    std::unique_ptr<OutputFile> created = CreateStagingFile(files_, target, staging_path);
    LeftoverFile staging(files_, staging_path);
    {
      // Closed before the leftover is removed, which Windows would refuse.
      const std::unique_ptr<OutputFile> staged = std::move(created);
      WriteText(*staged, MacroFileText);
      staged->Flush();
      staged->Close();
    }
    files_.Replace(staging.Path(), target);
    staging.Release();
  } catch (const FileError& error) {
    FailToWrite(error);
  }
}

}  // namespace quorvel
