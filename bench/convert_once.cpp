#include "convert_once.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "conversion_error.h"
#include "conversion_ui.h"
#include "file_services.h"
#include "recording_conversion.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace quorvel::bench {
namespace {

class ConsoleUi : public ConversionUi {
 public:
  void ShowMissingFileMessage() override { std::fputs("the recording does not exist\n", stderr); }
};

}  // namespace

int ConvertOnce(const std::string& path) {
  ConsoleUi ui;
  RecordingConversion conversion(DiskFiles(), ui);
  conversion.RecordingPath =
      DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size()));
  try {
    if (conversion.AnalyseRecording() == ConversionOutcome::kWritten) return 0;
    std::fputs("no macro file written\n", stderr);
  } catch (const ConversionError& error) {
    std::fprintf(stderr, "conversion failed: %s\n", EncodeUtf8(error.Message()).c_str());
  }
  return 1;
}

}  // namespace quorvel::bench
