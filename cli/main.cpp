// quorvel: converts the recording named by the arguments and ends, as the
// Windows program does with its command line, reporting on standard error.
//
//   quorvel D:/rec/Recording.mht   ->   D:/rec/Recording.sd
//
// Exit status: 0 when the macro file was written, 1 when the conversion
// failed, 2 when the arguments name no recording.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "file_services.h"
#include "recording_conversion.h"
#include "recording_path_rules.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void Report(std::u16string_view line) {
  const std::string text = quorvel::EncodeUtf8(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

// The arguments after the program's name, joined by single spaces, as the
// Windows command line hands them over in one piece.
std::u16string ArgumentText(int argc, char** argv) {
  std::string utf8;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) utf8 += ' ';
    utf8 += argv[i];
  }
  return quorvel::DecodeUtf8(
      std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

}  // namespace

int main(int argc, char** argv) {
  namespace messages = quorvel::messages;
  try {
    quorvel::FileServices& files = quorvel::DiskFiles();
    const std::optional<std::u16string> path =
        quorvel::CommandLineRecordingPath(ArgumentText(argc, argv), files);
    if (!path) {
      Report(messages::kCommandLineUsage);
      return kUsage;
    }
    quorvel::RecordingConversion conversion(files);
    conversion.RecordingPath = *path;
    switch (conversion.AnalyseRecording()) {
      case quorvel::ConversionOutcome::kWritten:
        return kWritten;
      case quorvel::ConversionOutcome::kMissingFile:
        Report(messages::kMissingFile);
        break;
      case quorvel::ConversionOutcome::kBlankPath:
        break;
    }
  } catch (const quorvel::ConversionError& error) {
    Report(error.Message());
  } catch (const std::exception& error) {
    const std::string text = std::string("quorvel: ") + error.what() + "\n";
    std::fputs(text.c_str(), stderr);
  }
  return kFailed;
}
