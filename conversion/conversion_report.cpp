/*
 * Runs ConvertRecording and folds each outcome or exception into a report: written, a blank path
 * with no message, a missing file, a named failure, or a generic one.
 */
#include "conversion_report.h"

#include <exception>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "recording_conversion.h"

namespace quorvel {

ConversionReport RunConversion(FileServices& files, std::u16string_view recording_path) {
  try {
    switch (ConvertRecording(files, recording_path)) {
      case ConversionOutcome::kWritten:
        return {true, {}, false};
      case ConversionOutcome::kBlankPath:
        return {};
      case ConversionOutcome::kMissingFile:
        return {false, std::u16string(messages::kMissingFile), true};
    }
  } catch (const ConversionError& error) {
    return {false, error.Message()};
  } catch (const std::exception&) {
    // Nothing the conversion names.
  }
  // Any other std::exception, or an outcome outside the three listed, ends with the generic
  // sentence.
  return {false, std::u16string(messages::kCannotConvertThisFile)};
}

}  // namespace quorvel
