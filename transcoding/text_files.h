// Text files in the system ANSI code page: a line reader and a text writer,
// built on FileServices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_services.h"
#include "line_splitter.h"

namespace quorvel {

// Yields one line at a time, without its line end, converted from the ANSI
// code page; the lines are LineSplitter's. The file closes when the reader
// goes.
class LineReader {
 public:
  LineReader(FileServices& files, std::u16string_view path);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  bool AtEnd();
  std::u16string ReadLine();
  // The next line as the file holds it, in the ANSI code page; the view lasts
  // until the next read. Empty at the end.
  std::string_view ReadAnsiLine();

 private:
  // Finds the next line, reading as much as it takes; false at the end.
  bool Peek();

  std::unique_ptr<InputFile> file_;
  // One read's bytes; the splitter has copied what it still needs of them
  // before the next read. Never cleared, only written by reads.
  std::unique_ptr<char[]> buffer_;
  LineSplitter lines_;
  std::optional<std::string_view> next_;
  bool end_of_file_ = false;
};

// Writes the text in the ANSI code page followed by CR LF.
void WriteText(OutputFile& file, std::u16string_view text);

// Creates the file, writes the text as WriteText does, and closes it.
void WriteTextFile(FileServices& files, std::u16string_view path, std::u16string_view text);

}  // namespace quorvel
