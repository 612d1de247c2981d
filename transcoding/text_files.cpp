#include "text_files.h"

#include <algorithm>

#include "ansi_code_page.h"
#include "ascii_scan.h"

namespace quorvel {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// The text writer converts this many code units at a time, so that the whole
// text never exists twice in memory.
constexpr std::size_t kWriteChunk = 1024 * 1024;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The first CR or LF at or after `from`; npos when there is none. Eight bytes
// at a time, looking for any byte below 0x0E (a CR, an LF or a rarer control
// character), then byte by byte where one is.
std::size_t FindLineEnd(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  for (;;) {
    while (i + 8 <= bytes.size() && !ascii::HasByteBelow(ascii::LoadWord(bytes.data() + i), 0x0E)) i += 8;
    const std::size_t end = std::min(i + 8, bytes.size());
    for (; i < end; ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    }
    if (i == bytes.size()) return std::string_view::npos;
  }
}

}  // namespace

LineReader::LineReader(FileServices& files, std::u16string_view path) : file_(files.OpenInput(path)) {}

LineReader::~LineReader() = default;

bool LineReader::Fill() {
  if (end_of_file_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kReadChunk);
  const std::size_t got = file_->Read(buffer_.data() + kept, kReadChunk);
  buffer_.resize(kept + got);
  if (got == 0) end_of_file_ = true;
  return got != 0;
}

bool LineReader::AtEnd() { return position_ >= buffer_.size() && !Fill(); }

std::u16string LineReader::ReadLine() { return FromAnsi(ReadAnsiLine()); }

std::string_view LineReader::ReadAnsiLine() {
  // Bytes after position_ already known to hold no line end, so that a long
  // line is scanned once however many reads it takes.
  std::size_t scanned = 0;
  for (;;) {
    std::size_t found = FindLineEnd(buffer_, position_ + scanned);
    // A CR as the last byte read: the next byte decides whether LF follows.
    const bool undecided =
        found == std::string::npos || (buffer_[found] == '\r' && found + 1 == buffer_.size());
    if (undecided && !end_of_file_) {
      scanned = (found == std::string::npos ? buffer_.size() : found) - position_;
      Fill();
      continue;
    }
    if (found == std::string::npos) found = buffer_.size();
    const std::string_view line = std::string_view(buffer_).substr(position_, found - position_);
    std::size_t next = found;
    if (next < buffer_.size()) {
      next += buffer_[next] == '\r' && next + 1 < buffer_.size() && buffer_[next + 1] == '\n' ? 2 : 1;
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
