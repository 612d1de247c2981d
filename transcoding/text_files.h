// Text files in the system ANSI code page: a line reader and a text writer,
// built on FileServices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

// Yields one line at a time, without its line end, converted from the ANSI
// code page. A line ends at CR LF, a lone CR or a lone LF; a last line without
// a line end is still a line. The file closes when the reader goes.
class LineReader {
 public:
  LineReader(FileServices& files, std::u16string_view path);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  bool AtEnd();
  std::u16string ReadLine();
  // The next line as the file holds it, in the ANSI code page; the view lasts
  // until the next read.
  std::string_view ReadAnsiLine();

 private:
  bool Fill();

  std::string_view Buffered() const { return {buffer_.get(), size_}; }

  std::unique_ptr<InputFile> file_;
  // Bytes read and not yet handed out start at position_; the room is never
  // cleared, only written by reads.
  std::unique_ptr<char[]> buffer_;
  std::size_t room_ = 0;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  bool end_of_file_ = false;
};

// Writes the text in the ANSI code page followed by CR LF.
void WriteText(OutputFile& file, std::u16string_view text);

// Creates the file, writes the text as WriteText does, and closes it.
void WriteTextFile(FileServices& files, std::u16string_view path, std::u16string_view text);

}  // namespace quorvel
