// WriteMacroFile: the step table as macro lines, written beside the recording.

#include <cstddef>
#include <string>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "leftover_file.h"
#include "recording_conversion.h"
#include "recording_path_rules.h"
#include "step_passes.h"
#include "text_files.h"
#include "text_services.h"

namespace quorvel {

namespace {

// A name beside the macro file that no file has yet, so that staging the new
// macro file never writes over a file of the user's.
std::u16string StagingPath(FileServices& files, const std::u16string& target) {
  std::u16string path = target + u".quorvel.tmp";
  for (std::int64_t n = 2; files.IsFile(path); ++n) path = target + u".quorvel" + DecimalText(n) + u".tmp";
  return path;
}

}  // namespace

void RecordingConversion::WriteMacroFile() {
  Text2.clear();
  const std::int32_t rows = StepCount(List3);
  for (StepIndex = 0; StepIndex < rows; ++StepIndex) {
    const auto row = static_cast<std::size_t>(StepIndex);
    if (row != 0 && LeadingNumber(List3.Row(row)) != 0) {
      Text2 += u"HLD ";
      Text2 += List3.Row(row);
      Text2 += u"000\r\n";
    }
    if (row == 0 || List2.Row(row) != List2.Row(row - 1)) {
      Text2 += List2.Row(row);
      Text2 += u"\r\n";
    }
    Text2 += List1.Row(row);
    Text2 += u"\r\n";
  }
  if (Text2.empty()) throw ConversionError(std::u16string(messages::kNoMouseSteps));
  // The final LF goes; the CR stays and the text writer's CR LF follows it,
  // so the file ends in CR CR LF.
  Text2.pop_back();

  // Written in full beside the target first, so that a failure leaves an
  // earlier macro file as it was.
  const std::u16string target = MacroFilePath(RecordingPath);
  LeftoverFile staging(files_, StagingPath(files_, target));
  WriteTextFile(files_, staging.Path(), Text2);
  files_.Replace(staging.Path(), target);
  staging.Keep();
}

}  // namespace quorvel
