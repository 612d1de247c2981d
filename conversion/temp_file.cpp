/*
 * Writes Temp.txt by transcoding the recording, trying the program folder first and the temporary
 * folder second. WriteIn takes the folder's lock, deletes an earlier Temp.txt, and then
 * transcodes, passing the text to the sink. It turns each failure into a ConversionError that
 * names the step. written_ records the file this conversion made; Release gives up that claim
 * where the file was never made or is not this conversion's. Remove deletes the file while the
 * lock is still held.
 */
#include "temp_file.h"

#include "conversion_error.h"

namespace quorvel {

namespace {

// A folder the program may not write to: Temp.txt goes elsewhere.
bool IsClosed(FileFailure cause) { return cause == FileFailure::kAccessDenied; }

}  // namespace

void TempFile::Write(std::u16string_view recording_path, TextSink& copy) {
  const std::u16string program_folder =
      AtStep(ConversionStep::kCreatingTempFile, [&] { return files_.ProgramFolder(); });
  // WriteIn returns false only for an access-denied failure in the program folder, and only then
  // is the temporary folder tried.
  if (WriteIn(program_folder, false, recording_path, copy)) return;
  const std::u16string temp_folder =
      AtStep(ConversionStep::kCreatingTempFileInEitherFolder, [&] { return files_.TempFolder(); });
  WriteIn(temp_folder, true, recording_path, copy);
}

bool TempFile::WriteIn(const std::u16string& folder, bool last, std::u16string_view recording_path,
                       TextSink& copy) {
  // The old lock is released before the next one is taken, so two folders are never locked at
  // once.
  lock_.reset();
  lock_ = AtStep(ConversionStep::kCreatingTempFile, [&] { return files_.LockFolder(folder); });
  const std::u16string path = folder + kPathSeparator + u"Temp.txt";
  try {
    // A Temp.txt a stopped conversion left is the program's own, even when
    // read-only or a link.
    files_.DeleteOwnFile(path);
  } catch (const FileError& error) {
    // When `last` is set, an access-denied failure is thrown like any other cause.
    if (!last && IsClosed(error.Cause())) return false;
    throw ConversionError(ConversionStep::kDeletingTempFile, error.Cause());
  }

  // The file is claimed before transcoding, so a partly written Temp.txt counts as this
  // conversion's own and is removed.
  written_.emplace(files_, path);
  const TranscodeOutcome transcoded = ConvertUtf8File(files_, recording_path, path, &copy);
  switch (transcoded.result) {
    case TranscodeResult::kConverted:
      return true;
    case TranscodeResult::kSourceMissing:
      written_->Release();
      throw ConversionError(ConversionStep::kReadingRecording, FileFailure::kNotFound);
    case TranscodeResult::kTargetExists:
      // Not this conversion's Temp.txt: it stays.
      written_->Release();
      throw ConversionError(ConversionStep::kCreatingTempFile, FileFailure::kAlreadyExists);
    case TranscodeResult::kFailed:
      break;
  }
  switch (transcoded.stage) {
    case TranscodeStage::kReadingSource:
      throw ConversionError(ConversionStep::kReadingRecording, transcoded.cause);
    case TranscodeStage::kDecoding:
      throw ConversionError(ConversionStep::kDecodingRecording, transcoded.cause);
    case TranscodeStage::kCreatingTarget:
      // Nothing was made here, and the copy has taken no text yet.
      written_->Release();
      // The sink has taken no text yet, so trying the other folder cannot give it the same text
      // twice.
      if (!last && IsClosed(transcoded.cause)) return false;
      throw ConversionError(last ? ConversionStep::kCreatingTempFileInEitherFolder : ConversionStep::kCreatingTempFile,
                            transcoded.cause);
    case TranscodeStage::kWritingTarget:
      break;
  }
  // Only a failure while writing the target reaches this line.
  throw ConversionError(ConversionStep::kWritingTempFile, transcoded.cause);
}

void TempFile::Remove() {
  AtStep(ConversionStep::kDeletingTempFile, [&] { files_.Delete(written_->Path()); });
  // Release runs only after Delete succeeds; if Delete throws, written_ still holds the path.
  written_->Release();
}

}  // namespace quorvel
