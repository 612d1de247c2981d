// AnalyseRecording: one conversion from the recording to the macro file.

#include "recording_conversion.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "leftover_file.h"
#include "step_block_reader.h"
#include "step_passes.h"
#include "text_services.h"
#include "utf8_to_ansi.h"

namespace quorvel {

namespace {

[[noreturn]] void Fail(std::u16string_view message) { throw ConversionError(std::u16string(message)); }

// Runs `step`; a file failure inside it stops the conversion with `message`,
// or, where the user's own temporary folder was refused, with that.
template <typename Step>
auto Guarded(std::u16string_view message, Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const FileError& error) {
    Fail(error.Cause() == FileFailure::kUnsafeFolder ? messages::kUnsafeTempFolder : message);
  }
}

// A folder the program may not write to (an installed program's folder, a
// read-only medium): Temp.txt goes to the temporary folder instead.
bool FolderIsClosed(FileFailure cause) { return cause == FileFailure::kAccessDenied; }

// What the user is told when the transcoder could not make Temp.txt.
std::u16string TranscodeFailureMessage(TranscodeResult result, const TranscodeFailure& failure,
                                       bool tried_both_folders) {
  using Stage = TranscodeFailure::Stage;
  if (result == TranscodeResult::kSourceMissing) return messages::WithCause(messages::kCannotReadRecording, FileFailure::kNotFound);
  if (result == TranscodeResult::kTargetExists) return std::u16string(messages::kCannotCreateTempFile);
  switch (failure.stage) {
    case Stage::kReadingSource:
      return messages::WithCause(messages::kCannotReadRecording, failure.cause);
    case Stage::kCreatingTarget:
      if (failure.cause == FileFailure::kDiskFull) return std::u16string(messages::kTempFileDiskFull);
      return std::u16string(tried_both_folders ? messages::kCannotCreateTempFileInEitherFolder
                                               : messages::kCannotCreateTempFile);
    case Stage::kWritingTarget:
      return std::u16string(failure.cause == FileFailure::kDiskFull ? messages::kTempFileDiskFull
                                                                    : messages::kCannotWriteTempFile);
    case Stage::kDecoding:
      break;
  }
  return std::u16string(messages::kCannotConvertRecording);
}

}  // namespace

ConversionOutcome RecordingConversion::AnalyseRecording() {
  const std::u16string trimmed_path(TrimSpaces(RecordingPath));
  if (trimmed_path.empty()) return ConversionOutcome::kBlankPath;
  if (!files_.IsFile(trimmed_path)) return ConversionOutcome::kMissingFile;

  try {
    // Temp.txt belongs in the program folder; where that cannot be written,
    // in the user's temporary folder.
    const std::u16string program_folder =
        Guarded(messages::kCannotCreateTempFile, [&] { return files_.ProgramFolder(); });
    std::unique_ptr<FileLock> lock = ReadThroughTempFile(program_folder, true);
    if (!lock) {
      const std::u16string temp_folder =
          Guarded(messages::kCannotCreateTempFileInEitherFolder, [&] { return files_.TempFolder(); });
      lock = ReadThroughTempFile(temp_folder, false);
    }
    // Conversions of one recording take turns to replace its macro file.
    WriteMacroFile();
  } catch (const std::bad_alloc&) {
    Fail(messages::kOutOfMemory);
  }
  return ConversionOutcome::kWritten;
}

std::unique_ptr<FileLock> RecordingConversion::ReadThroughTempFile(const std::u16string& folder,
                                                                    bool may_fall_back) {
  // Conversions side by side share this Temp.txt: each owns it from deleting
  // a stale one to putting its macro file in place, and the others wait
  // their turn.
  std::unique_ptr<FileLock> lock =
      Guarded(messages::kCannotCreateTempFile, [&] { return files_.LockFolder(folder); });
  const std::u16string temp_path = folder + kPathSeparator + u"Temp.txt";
  LeftoverFile temp(files_, temp_path);

  try {
    // A Temp.txt left by a stopped conversion is the program's own, even when
    // read-only or a link.
    files_.DeleteOwnFile(temp_path);
  } catch (const FileError& error) {
    if (may_fall_back && FolderIsClosed(error.Cause())) return nullptr;
    Fail(messages::kCannotDeleteTempFile);
  }

  // The transcoder gets the path as stored: spaces around it are part of it.
  // The data block is read from Temp.txt's text as the transcoder writes it,
  // but only a transcoding that succeeded gets that far: its failures come
  // first, as they would if Temp.txt were read back after it.
  TranscodeFailure failure;
  StepBlockReader step_block;
  const TranscodeResult transcoded = ConvertUtf8File(files_, RecordingPath, temp_path, &failure, &step_block);
  if (transcoded == TranscodeResult::kFailed && failure.stage == TranscodeFailure::Stage::kCreatingTarget &&
      may_fall_back && FolderIsClosed(failure.cause)) {
    return nullptr;
  }
  if (transcoded != TranscodeResult::kConverted) {
    throw ConversionError(TranscodeFailureMessage(transcoded, failure, !may_fall_back));
  }

  step_block.Finish();
  Steps = step_block.TakeSteps();
  step_block.RethrowFailure();
  // A recording cut short (an interrupted copy or download) would give a
  // macro of its first steps, the last perhaps without its cursor line.
  if (!step_block.EndOfData()) Fail(messages::kRecordingIncomplete);
  RunDelayPass(Steps.times);
  RunKeyboardFilter(Steps);
  if (Steps.times.Count() == 0) Fail(messages::kNoMouseSteps);

  // Temp.txt goes before the macro file is moved into place, so that a
  // conversion either finishes whole or changes nothing.
  Guarded(messages::kCannotDeleteTempFile, [&] { files_.Delete(temp_path); });
  temp.Release();
  return lock;
}

}  // namespace quorvel
