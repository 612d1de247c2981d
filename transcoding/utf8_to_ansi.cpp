// Utf8转为Ansi模块: the recording transcoder.
//
// A recording is mostly ASCII (base64 screenshots), and an ASCII byte stands
// for the same character in UTF-8, in UTF-16 and in every ANSI code page. So
// the file is transcoded in pieces as it is read: ASCII runs are copied
// straight through, and only the stretches of other bytes between them are
// decoded and converted. Any UTF-8 decoder, ours or Windows', takes an ASCII
// byte as a character of its own, so cutting the bytes just after one gives
// exactly the text that decoding them whole would give.
#include "utf8_to_ansi.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "ansi_code_page.h"
#include "stage_watch.h"
#include "utf8_decoder.h"

namespace quorvel {

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
// ASCII gaps shorter than this stay inside a stretch of other characters, so
// that text such as Chinese with ASCII punctuation goes to the converters in
// few large calls.
constexpr std::size_t kShortGap = 64;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool IsAscii(std::uint8_t byte) { return byte < 0x80; }

bool HasHighBit(const std::uint8_t* bytes) {
  std::uint64_t block;
  std::memcpy(&block, bytes, sizeof block);
  return (block & kHighBits) != 0;
}

// The end of the run of ASCII bytes that starts at `i`: 32 bytes at a time,
// then 8, then one.
std::size_t AsciiRunEnd(const std::uint8_t* bytes, std::size_t i, std::size_t n) {
  while (i + 32 <= n && !(HasHighBit(bytes + i) || HasHighBit(bytes + i + 8) ||
                          HasHighBit(bytes + i + 16) || HasHighBit(bytes + i + 24))) {
    i += 32;
  }
  while (i + 8 <= n && !HasHighBit(bytes + i)) i += 8;
  while (i < n && IsAscii(bytes[i])) ++i;
  return i;
}

// The end of the stretch of non-ASCII bytes that starts at `i`, taking in
// short ASCII gaps; it always ends at an ASCII byte or at `n`.
std::size_t StretchEnd(const std::uint8_t* bytes, std::size_t i, std::size_t n) {
  while (i < n) {
    if (!IsAscii(bytes[i])) {
      ++i;
      continue;
    }
    const std::size_t gap_end = AsciiRunEnd(bytes, i, n);
    if (gap_end - i >= kShortGap || gap_end == n) break;
    i = gap_end;
  }
  return i;
}

// Appends the ANSI text of UTF-8 bytes that end just after an ASCII byte or
// at the end of the file. With `drop_first`, the first UTF-16 code unit of
// their text is left out.
void AppendAnsi(const std::uint8_t* bytes, std::size_t n, bool drop_first, std::string& ansi) {
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii_end = AsciiRunEnd(bytes, i, n);
    if (ascii_end > i) {
      if (drop_first) {
        ++i;
        drop_first = false;
      }
      ansi.append(reinterpret_cast<const char*>(bytes + i), ascii_end - i);
      i = ascii_end;
      if (i == n) break;
    }
    const std::size_t stretch_end = StretchEnd(bytes, i, n);
    std::u16string text = DecodeUtf8(std::span(bytes + i, stretch_end - i));
    std::u16string_view rest(text);
    if (drop_first && !rest.empty()) {
      rest.remove_prefix(1);
      drop_first = false;
    }
    ansi += ToAnsi(rest);
    i = stretch_end;
  }
}

// Where the bytes can be cut: just after their last ASCII byte; 0 when they
// hold none.
std::size_t CutPoint(const std::uint8_t* bytes, std::size_t n) {
  while (n > 0 && !IsAscii(bytes[n - 1])) --n;
  return n;
}

// The bytes read but not yet transcoded. Its room grows only when a piece
// holds no ASCII byte at all; it is never cleared to zero.
class ReadBuffer {
 public:
  const std::uint8_t* data() const { return storage_.get() + start_; }
  std::size_t size() const { return end_ - start_; }
  void Consume(std::size_t count) { start_ += count; }

  // Reads up to `chunk` more bytes; returns how many.
  std::size_t ReadFrom(InputFile& input, std::size_t chunk) {
    if (start_ > 0) {
      std::memmove(storage_.get(), storage_.get() + start_, size());
      end_ -= start_;
      start_ = 0;
    }
    if (room_ - end_ < chunk) {
      const std::size_t room = std::max(end_ + chunk, 2 * room_);
      auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(room);
      if (end_ > 0) std::memcpy(grown.get(), storage_.get(), end_);
      storage_ = std::move(grown);
      room_ = room;
    }
    const std::size_t got = input.Read(reinterpret_cast<char*>(storage_.get() + end_), chunk);
    end_ += got;
    return got;
  }

 private:
  std::unique_ptr<std::uint8_t[]> storage_;
  std::size_t room_ = 0;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

void Transcode(FileServices& files, std::u16string_view source, std::u16string_view target) {
  const std::unique_ptr<InputFile> input = files.OpenInput(source);
  if (input->Size() > kMaxRecordingBytes) throw std::length_error("the recording is too large");

  ReadBuffer buffer;
  std::uint64_t total = 0;
  bool at_end = false;
  const auto read_more = [&] {
    const std::size_t got = buffer.ReadFrom(*input, kReadChunk);
    total += got;
    if (total > kMaxRecordingBytes) throw std::length_error("the recording is too large");
    at_end = got == 0;
  };

  read_more();
  // An empty text has no first code unit to drop.
  if (buffer.size() == 0) throw std::length_error("the recording is empty");

  const std::unique_ptr<OutputFile> output = files.CreateOutput(target);
  std::string ansi;
  bool first = true;
  for (;;) {
    const std::uint8_t* bytes = buffer.data();
    const std::size_t usable = at_end ? buffer.size() : CutPoint(bytes, buffer.size());
    if (usable > 0) {
      if (!first && AsciiRunEnd(bytes, 0, usable) == usable) {
        // Pure ASCII, the bulk of a recording: it is its own ANSI text.
        output->Write(std::string_view(reinterpret_cast<const char*>(bytes), usable));
      } else {
        ansi.clear();
        AppendAnsi(bytes, usable, first, ansi);
        output->Write(ansi);
      }
      first = false;
      buffer.Consume(usable);
    }
    if (at_end) break;
    read_more();
  }
  output->Write("\r\n");
  output->Close();
}

}  // namespace

std::u16string Utf8BytesToString(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // The decoder's room of two code units per byte is a signed 32-bit count.
  if (bytes.size() > kMaxRecordingBytes) throw std::length_error("too many bytes to decode");
  return DecodeUtf8(bytes);
}

TranscodeResult ConvertUtf8File(FileServices& files, std::u16string_view source,
                                std::u16string_view target, TranscodeFailure* failure) {
  if (!files.IsFile(source)) return TranscodeResult::kSourceMissing;
  if (files.IsFile(target)) return TranscodeResult::kTargetExists;
  // Both files belong to Transcode, so every failure leaves them closed; a
  // target already created keeps what was written before the failure.
  StageWatch watched(files);
  try {
    Transcode(watched, source, target);
    return TranscodeResult::kConverted;
  } catch (const FileError& error) {
    if (failure != nullptr) *failure = {watched.FailedStage(), error.Cause()};
  } catch (const std::exception&) {
    if (failure != nullptr) *failure = {};
  }
  return TranscodeResult::kFailed;
}

}  // namespace quorvel
