/*
 * Runs one AnalyseRecording on the real disk for a UTF-8 path and maps its result to an exit code.
 * Only kWritten gives 0. A missing file, a blank path, or a thrown ConversionError is written to
 * standard error and gives 1.
 */
#include "convert_once.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "file_services.h"
#include "recording_conversion.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace quorvel::bench {

int ConvertOnce(const std::string& path) {
  RecordingConversion conversion(DiskFiles());
  conversion.RecordingPath =
      DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size()));
  try {
    switch (conversion.AnalyseRecording()) {
      case ConversionOutcome::kWritten:
        return 0;
      case ConversionOutcome::kMissingFile:
        std::fprintf(stderr, "conversion failed: %s\n", EncodeUtf8(messages::kMissingFile).c_str());
        break;
      case ConversionOutcome::kBlankPath:
        std::fputs("no macro file written\n", stderr);
        break;
    }
  } catch (const ConversionError& error) {
    std::fprintf(stderr, "conversion failed: %s\n", EncodeUtf8(error.Message()).c_str());
  }
  return 1;
}

}  // namespace quorvel::bench
