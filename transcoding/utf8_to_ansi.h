// The recording transcoder: reads a recording whole as UTF-8, drops the first
// UTF-16 code unit of the text and writes the rest as a text file in the ANSI
// code page. Keeps no state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

enum class TranscodeResult : std::int16_t {
  kConverted = 0,      // the target holds the text
  kSourceMissing = 1,  // nothing else was done
  kTargetExists = 2,   // nothing was read or written
  kFailed = 3,         // reading, decoding or writing failed
};

// Where a transcoding that gave kFailed stopped, and why as far as the
// system told.
struct TranscodeFailure {
  enum class Stage {
    kReadingSource,   // opening or reading the recording
    kCreatingTarget,
    kWritingTarget,   // writing or closing the target
    kDecoding,        // not a file failure: an empty or too large recording, or no memory
  };
  Stage stage = Stage::kDecoding;
  FileFailure cause = FileFailure::kOther;
};

// The largest source that can be decoded: 2n must fit a signed 32-bit integer.
inline constexpr std::uint64_t kMaxRecordingBytes = 1'073'741'823;

// Sees the target's bytes as the transcoder writes them: every piece, in
// order, once it has been written, the final CR LF included, so that the
// pieces together are the whole target. A piece lasts only for the call. It
// cannot throw: whatever goes wrong in it is its own to keep and report once
// the transcoder has returned.
class TranscodeObserver {
 public:
  virtual void Written(std::string_view bytes) noexcept = 0;

 protected:
  ~TranscodeObserver() = default;
};

std::u16string Utf8BytesToString(std::span<const std::uint8_t> bytes);

// The target must not exist yet (kTargetExists). When given, `failure` says
// where a kFailed result came from; it is left alone on other results; and
// `observer` sees what is written (on kFailed, perhaps only part of it).
TranscodeResult ConvertUtf8File(FileServices& files, std::u16string_view source,
                                std::u16string_view target, TranscodeFailure* failure = nullptr,
                                TranscodeObserver* observer = nullptr);

}  // namespace quorvel
