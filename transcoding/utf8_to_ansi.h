// Utf8转为Ansi模块: the recording transcoder. ConvertUtf8File reads a
// recording as UTF-8 and writes its text, less its first UTF-16 code unit,
// as a text file in the ANSI code page followed by CR LF. Keeps no state.
//
// The first code unit goes whatever it is, as the transcoder has always done
// (it was meant for a byte-order mark, which the Steps Recorder does not
// write): it is the first letter of the recording's MIME header, which
// nothing reads, and Temp.txt keeps the content it has always had.
#pragma once

#include <cstdint>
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

// Where a transcoding that failed stopped.
enum class TranscodeStage {
  kReadingSource,   // opening or reading the recording
  kDecoding,        // not a file's failure: an empty or too large recording, or no memory
  kCreatingTarget,
  kWritingTarget,   // writing or closing the target
};

struct TranscodeOutcome {
  TranscodeResult result = TranscodeResult::kConverted;
  // Where a kFailed transcoding stopped, and why as far as the system told.
  TranscodeStage stage = TranscodeStage::kDecoding;
  FileFailure cause = FileFailure::kOther;
};

// The largest source that can be decoded: 2n must fit a signed 32-bit integer.
inline constexpr std::uint64_t kMaxRecordingBytes = 1'073'741'823;

// A second reader of the target's text: it takes every piece, in order, as
// it is written, the final CR LF included, so that the pieces together are
// the whole target. A piece lasts only for the call. It must not throw:
// whatever goes wrong in it is its own to keep until it is asked.
class TextSink {
 public:
  virtual void Take(std::string_view text) noexcept = 0;

 protected:
  ~TextSink() = default;
};

// The target must not exist yet (kTargetExists). `copy`, when given, takes
// the target's text as it is written (on kFailed perhaps only part of it).
TranscodeOutcome ConvertUtf8File(FileServices& files, std::u16string_view source, std::u16string_view target,
                                 TextSink* copy = nullptr);

}  // namespace quorvel
