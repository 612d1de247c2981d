#include "text_files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ansi_code_page.h"
#include "ascii_scan.h"

namespace quorvel {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// The text writer converts this many code units at a time, so that the whole
// text never exists twice in memory.
constexpr std::size_t kWriteChunk = 1024 * 1024;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The first CR or LF at or after `from`; npos when there is none. Sixteen
// bytes at a time where SSE2 is there (every x86-64 processor), else eight,
// looking for any byte below 0x0E (a CR, an LF or a rarer control
// character); then byte by byte where one is.
std::size_t FindLineEnd(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  const std::size_t n = bytes.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= n) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (ends != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
    i += 16;
  }
#endif
  for (;;) {
    while (i + 8 <= n && !ascii::HasByteBelow(ascii::LoadWord(bytes.data() + i), 0x0E)) i += 8;
    const std::size_t end = std::min(i + 8, n);
    for (; i < end; ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    }
    if (i == n) return std::string_view::npos;
  }
}

}  // namespace

LineReader::LineReader(FileServices& files, std::u16string_view path) : file_(files.OpenInput(path)) {}

LineReader::~LineReader() = default;

bool LineReader::Fill() {
  if (end_of_file_) return false;
  const std::size_t kept = size_ - position_;
  if (room_ - kept < kReadChunk) {
    const std::size_t room = std::max(kept + kReadChunk, 2 * room_);
    auto grown = std::make_unique_for_overwrite<char[]>(room);
    if (kept > 0) std::memcpy(grown.get(), buffer_.get() + position_, kept);
    buffer_ = std::move(grown);
    room_ = room;
  } else if (kept > 0) {
    std::memmove(buffer_.get(), buffer_.get() + position_, kept);
  }
  position_ = 0;
  size_ = kept;
  const std::size_t got = file_->Read(buffer_.get() + kept, kReadChunk);
  size_ += got;
  if (got == 0) end_of_file_ = true;
  return got != 0;
}

bool LineReader::AtEnd() { return position_ >= size_ && !Fill(); }

std::u16string LineReader::ReadLine() { return FromAnsi(ReadAnsiLine()); }

std::string_view LineReader::ReadAnsiLine() {
  // Bytes after position_ already known to hold no line end, so that a long
  // line is scanned once however many reads it takes.
  std::size_t scanned = 0;
  for (;;) {
    const std::string_view buffered = Buffered();
    std::size_t found = FindLineEnd(buffered, position_ + scanned);
    // A CR as the last byte read: the next byte decides whether LF follows.
    const bool undecided =
        found == std::string_view::npos || (buffered[found] == '\r' && found + 1 == buffered.size());
    if (undecided && !end_of_file_) {
      scanned = (found == std::string_view::npos ? buffered.size() : found) - position_;
      Fill();
      continue;
    }
    if (found == std::string_view::npos) found = buffered.size();
    const std::string_view line = buffered.substr(position_, found - position_);
    std::size_t next = found;
    if (next < buffered.size()) {
      next += buffered[next] == '\r' && next + 1 < buffered.size() && buffered[next + 1] == '\n' ? 2 : 1;
    }
    position_ = next;
    return line;
  }
}

void WriteText(OutputFile& file, std::u16string_view text) {
  while (!text.empty()) {
    std::size_t length = std::min(text.size(), kWriteChunk);
    // Keep a surrogate pair in one piece.
    if (length < text.size() && IsHighSurrogate(text[length - 1])) ++length;
    file.Write(ToAnsi(text.substr(0, length)));
    text.remove_prefix(length);
  }
  file.Write("\r\n");
}

void WriteTextFile(FileServices& files, std::u16string_view path, std::u16string_view text) {
  auto file = files.CreateOutput(path);
  WriteText(*file, text);
  file->Close();
}

}  // namespace quorvel
