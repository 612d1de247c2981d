#include "convert_once.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "conversion_error.h"
#include "conversion_ui.h"
#include "file_services.h"
#include "recording_conversion.h"
#include "utf8_decoder.h"

namespace quorvel::bench {
namespace {

class ConsoleUi : public ConversionUi {
 public:
  void ShowMissingFileMessage() override { std::fputs("the recording does not exist\n", stderr); }
};

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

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
    std::fprintf(stderr, "conversion failed: %s\n", Utf8(error.Message()).c_str());
  }
  return 1;
}

}  // namespace quorvel::bench
