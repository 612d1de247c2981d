/*
 * LineReader reads the input in 64 KiB chunks into buffer_, feeds each chunk to a LineSplitter and
 * hands out one line at a time. Peek keeps at most one pending line in next_, so AtEnd and
 * ReadLine agree about the end. WriteText converts UTF-16 to ANSI in slices of about 1 Mi code
 * units and always ends with CR LF; WriteTextFile wraps it between CreateOutput and Close.
 */
#include "text_files.h"

#include <algorithm>
#include <utility>

#include "ansi_code_page.h"

namespace quorvel {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// The text writer converts this many code units at a time, so that the whole
// text never exists twice in memory.
constexpr std::size_t kWriteChunk = 1024 * 1024;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

LineReader::LineReader(FileServices& files, std::u16string_view path)
    : file_(files.OpenInput(path)), buffer_(std::make_unique_for_overwrite<char[]>(kReadChunk)) {}

LineReader::~LineReader() = default;

// The splitter is asked first and the file is read only when no line is ready. A read of 0 bytes
// marks the end, and Finish then yields any last line left without a line end. Once end_of_file_
// is set the loop never reads again.
bool LineReader::Peek() {
  while (!next_) {
    next_ = lines_.NextLine();
    if (next_ || end_of_file_) break;
    const std::size_t got = file_->Read(buffer_.get(), kReadChunk);
    if (got == 0) {
      end_of_file_ = true;
      next_ = lines_.Finish();
      break;
    }
    lines_.Feed(std::string_view(buffer_.get(), got));
  }
  return next_.has_value();
}

bool LineReader::AtEnd() { return !Peek(); }

// At the end this returns an empty string, just like an empty line, so callers must test AtEnd
// first.
std::u16string LineReader::ReadLine() { return FromAnsi(ReadAnsiLine()); }

std::string_view LineReader::ReadAnsiLine() {
  if (!Peek()) return {};
  const std::string_view line = *next_;
  // Resetting next_ makes the next Peek look for a new line. The returned view still points into
  // the splitter's storage.
  next_.reset();
  return line;
}

void WriteText(OutputFile& file, std::u16string_view text) {
  while (!text.empty()) {
    std::size_t length = std::min(text.size(), kWriteChunk);
    // Keep a surrogate pair in one piece.
    if (length < text.size() && IsHighSurrogate(text[length - 1])) ++length;
    file.Write(ToAnsi(text.substr(0, length)));
    text.remove_prefix(length);
  }
  // CR LF is written even for empty text, so an empty text gives a two-byte file.
  file.Write("\r\n");
}

void WriteTextFile(FileServices& files, std::u16string_view path, std::u16string_view text) {
  auto file = files.CreateOutput(path);
  WriteText(*file, text);
  file->Close();
}

}  // namespace quorvel
