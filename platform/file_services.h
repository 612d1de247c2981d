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
  kReadOnly,       // the file is marked read-only
  kUnsafeFolder,   // the user's own temporary folder is a link, or others may use it
  kOther,
};

// Who may read a new file.
enum class NewFile {
  kUsual,      // as the system gives new files (the user's umask natively)
  kOwnerOnly,  // nobody but its owner: a text copy of a recording
};

// What a name stands for itself, a link not followed.
enum class Entry {
  kNothing,
  kFile,   // an ordinary file
  kOther,  // a folder, a link or another kind of entry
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

// Held while a conversion owns its folder's Temp.txt; released when destroyed.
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
  // What the name is itself; a path the file system rejects names nothing.
  virtual Entry EntryAt(std::u16string_view path) = 0;
  // Deletes a file, or a link itself (never what it points to); fails with
  // kNotFound when nothing has that name.
  virtual void Delete(std::u16string_view path) = 0;
  // Clears away a file of the program's own that an earlier run left: a file,
  // even one made read-only (copied from a CD, restored from a backup), or a
  // link of that name, itself and never what it points to, even when it
  // points nowhere. Nothing of that name is nothing to do; a folder of that
  // name is not the program's and stays. Fails with kInUse while a running
  // conversion still writes the file, and natively with kAccessDenied when
  // another user owns it.
  virtual void DeleteOwnFile(std::u16string_view path) = 0;
  // Full path of the program's folder, without a trailing separator.
  virtual std::u16string ProgramFolder() = 0;
  // Full path of a folder for temporary files that only this user can use,
  // without a trailing separator. Fails with kUnsafeFolder when it cannot be
  // had.
  virtual std::u16string TempFolder() = 0;
  // Waits until no other conversion of this user holds the lock on this
  // folder, by whatever path it reached the folder, then holds it until the
  // returned object goes. Nobody but the user can hold it; the folder itself
  // is not touched.
  virtual std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) = 0;
  virtual std::unique_ptr<InputFile> OpenInput(std::u16string_view path) = 0;
  // Creates a new file; fails with kAlreadyExists when anything of that name
  // exists, and never writes through a link. While the file is open, no
  // DeleteOwnFile can take it.
  virtual std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) = 0;
  // Moves `from` onto `to`, replacing `to` whole if it exists (a link named
  // `to` is replaced, not followed), and returns once the move is on disk.
  // Fails with kReadOnly when `to` is a file marked read-only, and with
  // kInUse when another program holds it open for longer than a moment.
  virtual void Replace(std::u16string_view from, std::u16string_view to) = 0;
};

// The real disk of the platform the program runs on.
FileServices& DiskFiles();

// Whether the file systems the program meets take a name this long: 255
// UTF-16 code units on Windows, 255 bytes of UTF-8 elsewhere.
bool FitsAsFileName(std::u16string_view name);

// The separator that joins the program folder and a file name ("\" on
// Windows, "/" elsewhere).
extern const char16_t kPathSeparator;

}  // namespace quorvel
