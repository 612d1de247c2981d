/*
 * Wraps every InputFile and OutputFile that the inner FileServices hands out, so that their reads,
 * writes, flushes and closes reach the same Before hook as the service calls, and so that
 * OpenFiles can count the files still alive. Each service call runs Before with its path first;
 * when Before throws, the inner call is never made. Input and Output keep a reference to the
 * WatchedFiles and lower its count in their destructors, so they must be destroyed before it.
 */
#include "watched_files.h"

#include <utility>

namespace quorvel::test {

// Counts itself in open_files_ from construction to destruction. Read runs the hook first, then
// lets ReadLimit shrink the capacity passed on.
class WatchedFiles::Input final : public InputFile {
 public:
  Input(WatchedFiles& files, std::unique_ptr<InputFile> inner, std::u16string_view path)
      : files_(files), inner_(std::move(inner)), path_(path) {
    ++files_.open_files_;
  }
  ~Input() override { --files_.open_files_; }

  // The inner file's real size goes through SizeOf, so a wrapper can report another size.
  std::uint64_t Size() override { return files_.SizeOf(inner_->Size()); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    files_.Before(Operation::kRead, path_);
    return inner_->Read(buffer, files_.ReadLimit(capacity));
  }

 private:
  WatchedFiles& files_;
  std::unique_ptr<InputFile> inner_;
  std::u16string path_;
};

class WatchedFiles::Output final : public OutputFile {
 public:
  Output(WatchedFiles& files, std::unique_ptr<OutputFile> inner, std::u16string_view path)
      : files_(files), inner_(std::move(inner)), path_(path) {
    ++files_.open_files_;
  }
  ~Output() override { --files_.open_files_; }

  // When Before throws FileError, the first half of the bytes still reaches the inner file before
  // the rethrow: a 10-byte write stores 5, as a full disk does.
  void Write(std::string_view bytes) override {
    try {
      files_.Before(Operation::kWrite, path_);
    } catch (const FileError&) {
      inner_->Write(bytes.substr(0, bytes.size() / 2));
      throw;
    }
    inner_->Write(bytes);
  }
  void Flush() override {
    files_.Before(Operation::kFlush, path_);
    inner_->Flush();
  }
  void Close() override {
    files_.Before(Operation::kClose, path_);
    inner_->Close();
  }

 private:
  WatchedFiles& files_;
  std::unique_ptr<OutputFile> inner_;
  std::u16string path_;
};

void WatchedFiles::Delete(std::u16string_view path) {
  Before(Operation::kDelete, path);
  inner_.Delete(path);
}

void WatchedFiles::DeleteOwnFile(std::u16string_view path) {
  Before(Operation::kDelete, path);
  inner_.DeleteOwnFile(path);
}

std::unique_ptr<FileLock> WatchedFiles::LockFolder(std::u16string_view folder) {
  Before(Operation::kLock, folder);
  return inner_.LockFolder(folder);
}

std::unique_ptr<InputFile> WatchedFiles::OpenInput(std::u16string_view path) {
  Before(Operation::kOpen, path);
  // The inner file is opened only after Before passes; if opening throws, no Input is built and
  // the count stays unchanged. The path is copied into the wrapper.
  return std::make_unique<Input>(*this, inner_.OpenInput(path), path);
}

std::unique_ptr<OutputFile> WatchedFiles::CreateOutput(std::u16string_view path, NewFile kind) {
  Before(Operation::kCreate, path);
  return std::make_unique<Output>(*this, inner_.CreateOutput(path, kind), path);
}

void WatchedFiles::Replace(std::u16string_view from, std::u16string_view to) {
  // Before gets the target `to`, not `from`, so a failure is keyed on the replaced file.
  Before(Operation::kReplace, to);
  inner_.Replace(from, to);
}

}  // namespace quorvel::test
