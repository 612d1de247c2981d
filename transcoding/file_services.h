// The file system as the program sees it: a small interface so that tests can
// run a conversion against an in-memory fake, with one real implementation per
// platform (files_posix.cpp, files_win32.cpp).
//
// Every failure to open, create, read, write, flush, move or delete throws
// FileError, which says why as far as the system tells. At most one input and
// one output file are open at a time in the program; both are closed by their
// destructors on every path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// Why a file operation failed, in the few kinds a user can act on.
enum class FileFailure {
  kAccessDenied,   // no permission, or a read-only medium
  kDiskFull,
  kNotFound,       // the file or a folder on its path is missing
  kInUse,          // another program holds the file
  kAlreadyExists,  // a create-new found a file, folder or link of that name
  kOther,
};

class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, FileFailure cause = FileFailure::kOther)
      : std::runtime_error(what), cause_(cause) {}
  FileFailure Cause() const noexcept { return cause_; }

 private:
  FileFailure cause_;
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
  // Returns once everything written so far is on the disk itself.
  virtual void Flush() = 0;
  // Flushes and closes, reporting a failure that a destructor would swallow.
  virtual void Close() = 0;
};

// Held while a conversion owns a Temp.txt; released when destroyed.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  virtual ~FileLock() = default;
};

class FileServices {
 public:
  virtual ~FileServices() = default;

  // True when the path names an ordinary file; folders, empty paths and
  // paths the file system rejects count as absent.
  virtual bool IsFile(std::u16string_view path) = 0;
  // Deletes a file, or a link itself (never what it points to); fails with
  // kNotFound when nothing has that name.
  virtual void Delete(std::u16string_view path) = 0;
  // Clears away a file of the program's own that an earlier run left: a file,
  // even one made read-only (copied from a CD, restored from a backup), or a
  // link of that name, itself and never what it points to, even when it
  // points nowhere. Nothing of that name is nothing to do; a folder of that
  // name is not the program's and stays.
  virtual void DeleteOwnFile(std::u16string_view path) = 0;
  // Full path of the program's folder, without a trailing separator.
  virtual std::u16string ProgramFolder() = 0;
  // Full path of the user's folder for temporary files, without a trailing
  // separator.
  virtual std::u16string TempFolder() = 0;
  // Waits until no other process holds the lock on this full path, then holds
  // it until the returned object goes. Other processes of the program that
  // name the same path wait in turn; the path itself is not touched.
  virtual std::unique_ptr<FileLock> LockExclusive(std::u16string_view path) = 0;
  virtual std::unique_ptr<InputFile> OpenInput(std::u16string_view path) = 0;
  // Creates a new file; fails with kAlreadyExists when anything of that name
  // exists, and never writes through a link.
  virtual std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path) = 0;
  // Moves `from` onto `to`, replacing `to` whole if it exists (a link named
  // `to` is replaced, not followed), and returns once the move is on disk.
  virtual void Replace(std::u16string_view from, std::u16string_view to) = 0;
};

// The real disk of the platform the program runs on.
FileServices& DiskFiles();

// The separator that joins the program folder and a file name ("\" on
// Windows, "/" elsewhere).
extern const char16_t kPathSeparator;

}  // namespace quorvel
