#include "faulty_files.h"

#include <algorithm>
#include <utility>

namespace quorvel::fuzzing {
namespace {

class FaultyInput final : public InputFile {
 public:
  FaultyInput(FaultyFiles& files, std::unique_ptr<InputFile> inner) : files_(files), inner_(std::move(inner)) {}
  std::uint64_t Size() override { return inner_->Size(); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    files_.Step(Operation::kRead);
    return inner_->Read(buffer, files_.ReadLimit(capacity));
  }

 private:
  FaultyFiles& files_;
  std::unique_ptr<InputFile> inner_;
};

class FaultyOutput final : public OutputFile {
 public:
  FaultyOutput(FaultyFiles& files, std::unique_ptr<OutputFile> inner) : files_(files), inner_(std::move(inner)) {}
  void Write(std::string_view bytes) override {
    try {
      files_.Step(Operation::kWrite);
    } catch (const FileError&) {
      inner_->Write(bytes.substr(0, bytes.size() / 2));
      throw;
    }
    inner_->Write(bytes);
  }
  void Flush() override {
    files_.Step(Operation::kFlush);
    inner_->Flush();
  }
  void Close() override {
    files_.Step(Operation::kClose);
    inner_->Close();
  }

 private:
  FaultyFiles& files_;
  std::unique_ptr<OutputFile> inner_;
};

}  // namespace

void FaultyFiles::Step(Operation operation) {
  const std::uint64_t call = calls_++;
  if (fail_at_ && call == *fail_at_) {
    failed_ = operation;
    throw FileError("injected failure");
  }
}

std::size_t FaultyFiles::ReadLimit(std::size_t capacity) {
  if (!cut_reads_) return capacity;
  read_sequence_ = read_sequence_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return std::min<std::size_t>(capacity, 1 + (read_sequence_ >> 33) % 97);
}

void FaultyFiles::Delete(std::u16string_view path) {
  if (before_delete) before_delete(path);
  Step(Operation::kDelete);
  inner().Delete(path);
}

void FaultyFiles::DeleteOwnFile(std::u16string_view path) {
  if (before_delete) before_delete(path);
  Step(Operation::kDelete);
  inner().DeleteOwnFile(path);
}

std::unique_ptr<FileLock> FaultyFiles::LockFolder(std::u16string_view folder) {
  Step(Operation::kLock);
  return inner().LockFolder(folder);
}

std::unique_ptr<InputFile> FaultyFiles::OpenInput(std::u16string_view path) {
  Step(Operation::kOpen);
  return std::make_unique<FaultyInput>(*this, inner().OpenInput(path));
}

std::unique_ptr<OutputFile> FaultyFiles::CreateOutput(std::u16string_view path, NewFile kind) {
  Step(Operation::kCreate);
  return std::make_unique<FaultyOutput>(*this, inner().CreateOutput(path, kind));
}

void FaultyFiles::Replace(std::u16string_view from, std::u16string_view to) {
  Step(Operation::kReplace);
  inner().Replace(from, to);
}

}  // namespace quorvel::fuzzing
