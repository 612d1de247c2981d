/*
 * Converts the recording that the argument text names, passes any message to tell, and turns the
 * outcome into an exit status.
 */
#include "command_line_run.h"

#include "conversion_report.h"
#include "recording_path_rules.h"

namespace quorvel {

std::optional<ExitStatus> RunCommandLine(std::u16string_view argument_text, FileServices& files, const Tell& tell) {
  const std::optional<std::u16string> path = CommandLineRecordingPath(argument_text, files);
  if (!path) return std::nullopt;
  const ConversionReport report = RunConversion(files, *path);
  if (!report.message.empty()) {
    tell(report.missing_file ? Notice::kMissingFile : Notice::kConversionFailed, report.message);
  }
  // A blank-path report tells nothing but still exits as not converted.
  return report.written ? ExitStatus::kOk : ExitStatus::kNotConverted;
}

}  // namespace quorvel
