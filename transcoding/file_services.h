// The file system as the program sees it: a small interface so that tests can
// run a conversion against an in-memory fake, with one real implementation per
// platform (files_posix.cpp, files_win32.cpp).
//
// Every failure to open, create, read, write, move or delete throws FileError.
// At most one input and one output file are open at a time in the program;
// both are closed by their destructors on every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual std::uint64_t Size() = 0;
  // Reads up to `capacity` bytes; returns 0 only at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Flushes and closes, reporting a failure that a destructor would swallow.
  virtual void Close() = 0;
};

class FileServices {
 public:
  virtual ~FileServices() = default;

  // True when the path names an ordinary file; folders, empty paths and
  // paths the file system rejects count as absent.
  virtual bool IsFile(std::u16string_view path) = 0;
  virtual void Delete(std::u16string_view path) = 0;
  // Full path of the program's folder, without a trailing separator.
  virtual std::u16string ProgramFolder() = 0;
  virtual std::unique_ptr<InputFile> OpenInput(std::u16string_view path) = 0;
  // Creates the file, or empties an existing one.
  virtual std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path) = 0;
  // Moves `from` onto `to`, replacing `to` whole if it exists.
  virtual void Replace(std::u16string_view from, std::u16string_view to) = 0;
};

// The real disk of the platform the program runs on.
FileServices& DiskFiles();

// The separator that joins the program folder and a file name ("\" on
// Windows, "/" elsewhere).
extern const char16_t kPathSeparator;

}  // namespace quorvel
