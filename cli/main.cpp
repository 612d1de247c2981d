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
#include "conversion_ui.h"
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

class TerminalUi final : public quorvel::ConversionUi {
 public:
  void ShowMissingFileMessage() override { Report(u"文件不存在。"); }
};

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
  try {
    quorvel::FileServices& files = quorvel::DiskFiles();
    const std::optional<std::u16string> path =
        quorvel::CommandLineRecordingPath(ArgumentText(argc, argv), files);
    if (!path) {
      Report(u"用法：quorvel <录制文件.mht>");
      return kUsage;
    }
    TerminalUi ui;
    quorvel::RecordingConversion conversion(files, ui);
    conversion.RecordingPath = *path;
    return conversion.AnalyseRecording() == quorvel::ConversionOutcome::kWritten ? kWritten
                                                                                  : kFailed;
  } catch (const quorvel::ConversionError& error) {
    Report(error.Message());
  } catch (const std::exception& error) {
    const std::string text = std::string("quorvel: ") + error.what() + "\n";
    std::fputs(text.c_str(), stderr);
  }
  return kFailed;
}
