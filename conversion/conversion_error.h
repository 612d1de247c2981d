// The one error a conversion throws: the step at which it stopped, and why
// as far as the system told. FailureMessage (conversion_messages.h) turns
// the two into the sentence the user sees.
#pragma once

#include <exception>
#include <string>

#include "file_services.h"

namespace quorvel {

enum class ConversionStep {
  kReadingRecording,  // opening or reading the recording
  kDecodingRecording,  // an empty or too large recording, or text the system cannot convert
  kCreatingTempFile,
  kCreatingTempFileInEitherFolder,  // the program folder and the temporary folder both refused it
  kWritingTempFile,
  kDeletingTempFile,
  kReadingDataBlock,   // the recording ends before its data block does
  kFindingMouseSteps,  // the recording holds none
  kWritingMacroFile,
  kFindingMemory,      // memory ran out
};

class ConversionError : public std::exception {
 public:
  explicit ConversionError(ConversionStep step, FileFailure cause = FileFailure::kOther)
      : step_(step), cause_(cause) {}
  const char* what() const noexcept override { return "conversion failed"; }
  ConversionStep Step() const noexcept { return step_; }
  FileFailure Cause() const noexcept { return cause_; }
  // What the user is told.
  std::u16string Message() const;

 private:
  ConversionStep step_;
  FileFailure cause_;
};

// Runs a file operation; its failure stops the conversion at `step`.
template <typename Operation>
auto AtStep(ConversionStep step, Operation operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const FileError& error) {
    throw ConversionError(step, error.Cause());
  }
}

}  // namespace quorvel
