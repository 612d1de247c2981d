// A FileServices that hands every call to another one, its files' calls
// included, for wrappers that watch or break a few of them: they override
// the hooks, not the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel::test {

// The operations that may fail.
enum class Operation { kLock, kDelete, kOpen, kCreate, kReplace, kRead, kWrite, kFlush, kClose };

class WatchedFiles : public FileServices {
 public:
  explicit WatchedFiles(FileServices& inner) : inner_(inner) {}

  // The files opened or created through it and not yet destroyed.
  int OpenFiles() const { return open_files_; }

  bool IsFile(std::u16string_view path) override { return inner_.IsFile(path); }
  Entry EntryAt(std::u16string_view path) override { return inner_.EntryAt(path); }
  void Delete(std::u16string_view path) override;
  void DeleteOwnFile(std::u16string_view path) override;
  std::u16string ProgramFolder() override { return inner_.ProgramFolder(); }
  std::u16string TempFolder() override { return inner_.TempFolder(); }
  std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) override;
  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override;
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) override;
  void Replace(std::u16string_view from, std::u16string_view to) override;

 protected:
  // Called before each operation that may fail, with the path it works on
  // (a lock's folder, a replace's target). It may throw FileError: the
  // operation then does not happen, but for a write, which first passes
  // half of its bytes on, as a full disk does.
  virtual void Before(Operation /*operation*/, std::u16string_view /*path*/) {}
  // The most the next read may return of the `capacity` asked for.
  virtual std::size_t ReadLimit(std::size_t capacity) { return capacity; }
  // The size an input file gives for its real `size`.
  virtual std::uint64_t SizeOf(std::uint64_t size) { return size; }

 private:
  class Input;
  class Output;

  FileServices& inner_;
  int open_files_ = 0;
};

}  // namespace quorvel::test
