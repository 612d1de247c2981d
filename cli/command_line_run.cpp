#include "command_line_run.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "file_services.h"
#include "recording_conversion.h"
#include "recording_path_rules.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace quorvel {

namespace {

void Report(std::u16string_view line) {
  const std::string text = EncodeUtf8(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace

std::u16string JoinedArguments(int argc, const char* const* argv) {
  std::string utf8;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) utf8 += ' ';
    utf8 += argv[i];
  }
  return DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

int RunCommandLine(std::u16string_view argument_text) {
  try {
    FileServices& files = DiskFiles();
    const std::optional<std::u16string> path = CommandLineRecordingPath(argument_text, files);
    if (!path) {
      Report(messages::kCommandLineUsage);
      return kCommandLineUsage;
    }
    RecordingConversion conversion(files);
    conversion.RecordingPath = *path;
    switch (conversion.AnalyseRecording()) {
      case ConversionOutcome::kWritten:
        return kCommandLineWritten;
      case ConversionOutcome::kMissingFile:
        Report(messages::kMissingFile);
        break;
      case ConversionOutcome::kBlankPath:
        break;
    }
  } catch (const ConversionError& error) {
    Report(error.Message());
  } catch (const std::exception& error) {
    const std::string text = std::string("quorvel: ") + error.what() + "\n";
    std::fputs(text.c_str(), stderr);
  }
  return kCommandLineFailed;
}

}  // namespace quorvel
