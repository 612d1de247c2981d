// Utf8转为Ansi模块: the recording transcoder.
#include "utf8_to_ansi.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "text_files.h"
#include "utf8_decoder.h"

namespace quorvel {

std::u16string Utf8BytesToString(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // The decoder's room of two code units per byte is a signed 32-bit count.
  if (bytes.size() > kMaxRecordingBytes) throw std::length_error("too many bytes to decode");
  return DecodeUtf8(bytes);
}

TranscodeResult ConvertUtf8File(FileServices& files, std::u16string_view source,
                                std::u16string_view target) {
  if (!files.IsFile(source)) return TranscodeResult::kSourceMissing;
  if (files.IsFile(target)) return TranscodeResult::kTargetExists;

  // Both files are owned by the helpers below, so every failure from here on
  // leaves them closed.
  try {
    std::u16string text;
    {
      std::vector<std::uint8_t> bytes = ReadWholeFile(files, source, kMaxRecordingBytes);
      text = Utf8BytesToString(bytes);
    }  // The bytes go before the text is written.
    if (text.empty()) return TranscodeResult::kFailed;  // no first code unit to drop
    WriteTextFile(files, target, std::u16string_view(text).substr(1));
    return TranscodeResult::kConverted;
  } catch (const std::exception&) {
    return TranscodeResult::kFailed;
  }
}

}  // namespace quorvel
