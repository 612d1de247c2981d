// Utf8转为Ansi模块: the recording transcoder.
//
// A recording is mostly ASCII (base64 screenshots), and an ASCII byte stands
// for the same character in UTF-8, in UTF-16 and in every ANSI code page. So
// the file is transcoded in pieces as it is read: ASCII runs are copied
// straight through, and only the stretches of other bytes between them are
// decoded and converted. The pieces are cut only where any UTF-8 decoder,
// ours or Windows', is between two characters whatever it makes of
// ill-formed bytes (see CutPoint), so the text of the pieces is exactly the
// text that decoding the file whole would give, and a piece never has to
// wait for an ASCII byte however long the text without one runs.
#include "utf8_to_ansi.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ansi_code_page.h"
#include "ascii_scan.h"
#include "direct_ansi.h"
#include "unicode_rules.h"
#include "utf8_decoder.h"

namespace quorvel {

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
// ASCII gaps shorter than this stay inside a stretch of other characters, so
// that text such as Chinese with ASCII punctuation goes to the converters in
// few large calls.
constexpr std::size_t kShortGap = 64;

using ascii::AsciiRunEnd;
using ascii::IsAscii;
using utf8::IsContinuation;

// A transcoding stopped where it failed.
struct Stopped {
  TranscodeStage stage;
  FileFailure cause = FileFailure::kOther;
};

// Runs a file operation; its failure stops the transcoding at `stage`.
template <typename Operation>
auto At(TranscodeStage stage, Operation operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const FileError& error) {
    throw Stopped{stage, error.Cause()};
  }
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

// The ANSI text of one piece. Its storage only grows, so that it is not
// cleared again for every piece.
class AnsiPiece {
 public:
  void Clear() { used_ = 0; }
  std::string_view Text() const { return {storage_.data(), used_}; }
  // Room for `n` more bytes, to be taken by Grow.
  char* Room(std::size_t n) {
    if (storage_.size() - used_ < n) storage_.resize(std::max(used_ + n, 2 * storage_.size()));
    return storage_.data() + used_;
  }
  void Grow(std::size_t n) { used_ += n; }
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
  }

 private:
  std::string storage_;
  std::size_t used_ = 0;
};

// Appends the ANSI text of UTF-8 bytes that end just after an ASCII byte or
// at the end of the file. With `drop_first`, the first UTF-16 code unit of
// their text is left out.
void AppendAnsi(const std::uint8_t* bytes, std::size_t n, bool drop_first, AnsiPiece& ansi) {
  std::size_t i = 0;
  while (i < n) {
    if (!drop_first) {
      // Where the platform converts well-formed text directly, that goes
      // first; the decoder takes over at an ill-formed sequence.
      std::size_t written = 0;
      i += WriteWellFormedAsAnsi(bytes + i, n - i, ansi.Room(n - i), written);
      ansi.Grow(written);
      if (i == n) break;
    }
    const std::size_t ascii_end = AsciiRunEnd(bytes, i, n);
    if (ascii_end > i) {
      if (drop_first) {
        ++i;
        drop_first = false;
      }
      ansi.Append(std::string_view(reinterpret_cast<const char*>(bytes + i), ascii_end - i));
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
    ansi.Append(ToAnsi(rest));
    i = stretch_end;
  }
}

// Whether the byte begins a character in well-formed text: ASCII or a lead.
bool StartsSequence(std::uint8_t byte) { return IsAscii(byte) || utf8::LeadOf(byte).length != 0; }

// Whether the bytes before `at` end with a complete well-formed sequence.
bool EndsWellFormed(const std::uint8_t* bytes, std::size_t at) {
  std::size_t lead = at;
  while (lead > 0 && at - lead < 4 && IsContinuation(bytes[lead - 1])) --lead;
  if (lead == 0 || lead == at) return false;
  --lead;
  const utf8::Lead sequence = utf8::LeadOf(bytes[lead]);
  return sequence.length == at - lead && utf8::Continues(sequence, bytes[lead + 1]);
}

// Where the bytes can be cut so that both sides decode, each on its own, to
// the text that decoding them together gives, whatever the decoder makes of
// ill-formed bytes: just after an ASCII byte, or between a complete
// well-formed sequence and a byte that begins the next one, since no
// decoder takes a byte that cannot continue a sequence into the one before
// it. Returns the last such place at or above `from`, 0 when there is none.
std::size_t CutPoint(const std::uint8_t* bytes, std::size_t n, std::size_t from) {
  for (std::size_t at = n; at > 0 && at >= from; --at) {
    if (IsAscii(bytes[at - 1])) return at;
    if (at < n && StartsSequence(bytes[at]) && EndsWellFormed(bytes, at)) return at;
  }
  return 0;
}

// The bytes read but not yet transcoded. Its room grows only when a piece
// holds no place to cut (ill-formed bytes only); it is never cleared to zero.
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

void Transcode(FileServices& files, std::u16string_view source, std::u16string_view target, TextSink* copy) {
  using enum TranscodeStage;
  const std::unique_ptr<InputFile> input = At(kReadingSource, [&] { return files.OpenInput(source); });
  if (At(kReadingSource, [&] { return input->Size(); }) > kMaxRecordingBytes) throw Stopped{kDecoding};

  ReadBuffer buffer;
  std::uint64_t total = 0;
  bool at_end = false;
  const auto read_more = [&] {
    const std::size_t got = At(kReadingSource, [&] { return buffer.ReadFrom(*input, kReadChunk); });
    total += got;
    if (total > kMaxRecordingBytes) throw Stopped{kDecoding};
    at_end = got == 0;
  };

  read_more();
  // An empty text has no first code unit to drop.
  if (buffer.size() == 0) throw Stopped{kDecoding};

  // A text copy of the recording: nobody else may read it.
  const std::unique_ptr<OutputFile> output =
      At(kCreatingTarget, [&] { return files.CreateOutput(target, NewFile::kOwnerOnly); });
  const auto write = [&](std::string_view bytes) {
    At(kWritingTarget, [&] { output->Write(bytes); });
    if (copy != nullptr) copy->Take(bytes);
  };
  AnsiPiece ansi;
  bool first = true;
  // The bytes at the start of the buffer already known to hold no place to
  // cut, so that none is looked at twice.
  std::size_t uncut = 0;
  for (;;) {
    const std::uint8_t* bytes = buffer.data();
    const std::size_t usable = at_end ? buffer.size() : CutPoint(bytes, buffer.size(), uncut);
    uncut = buffer.size() - usable;
    if (usable > 0) {
      if (!first && AsciiRunEnd(bytes, 0, usable) == usable) {
        // Pure ASCII, the bulk of a recording: it is its own ANSI text.
        write(std::string_view(reinterpret_cast<const char*>(bytes), usable));
      } else {
        ansi.Clear();
        AppendAnsi(bytes, usable, first, ansi);
        write(ansi.Text());
      }
      first = false;
      buffer.Consume(usable);
    }
    if (at_end) break;
    read_more();
  }
  write("\r\n");
  At(kWritingTarget, [&] { output->Close(); });
}

}  // namespace

TranscodeOutcome ConvertUtf8File(FileServices& files, std::u16string_view source, std::u16string_view target,
                                 TextSink* copy) {
  if (!files.IsFile(source)) return {TranscodeResult::kSourceMissing};
  if (files.IsFile(target)) return {TranscodeResult::kTargetExists};
  // Both files belong to Transcode, so every failure leaves them closed; a
  // target already created keeps what was written before the failure.
  try {
    Transcode(files, source, target, copy);
    return {TranscodeResult::kConverted};
  } catch (const Stopped& stopped) {
    return {TranscodeResult::kFailed, stopped.stage, stopped.cause};
  } catch (const std::exception&) {
    // No memory, or text the system cannot convert.
    return {TranscodeResult::kFailed, TranscodeStage::kDecoding, FileFailure::kOther};
  }
}

}  // namespace quorvel
