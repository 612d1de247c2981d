// A FileServices that passes every call through to another and notes at which
// stage of a transcoding a file operation failed: reads and writes
// interleave, so only the file that failed tells which stage it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "forwarding_files.h"
#include "utf8_to_ansi.h"

namespace quorvel {

// Starts at kDecoding, so a failure with no FileError behind it is taken as a decoding failure.
// Each FileError that passes through a watched call sets the stage and is rethrown unchanged, and
// a later failure overwrites an earlier one. The Input and Output wrappers keep a reference to
// this object, so they must not outlive it.
class StageWatch final : public ForwardingFiles {
 public:
  using Stage = TranscodeFailure::Stage;

  explicit StageWatch(FileServices& files) : ForwardingFiles(files) {}

  Stage FailedStage() const { return stage_; }


  // A source that cannot be opened counts as a failure in reading the source.
  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override {
    return Watch(Stage::kReadingSource, [&] { return std::make_unique<Input>(*this, inner().OpenInput(path)); });
  }
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) override {
    return Watch(Stage::kCreatingTarget,
                 [&] { return std::make_unique<Output>(*this, inner().CreateOutput(path, kind)); });
  }

 private:
  template <typename Operation>
  auto Watch(Stage stage, Operation operation) -> decltype(operation()) {
    try {
      return operation();
    } catch (const FileError&) {
      stage_ = stage;
      throw;
    }
  }

  class Input final : public InputFile {
   public:
    Input(StageWatch& watch, std::unique_ptr<InputFile> file) : watch_(watch), file_(std::move(file)) {}
    std::uint64_t Size() override {
      return watch_.Watch(Stage::kReadingSource, [&] { return file_->Size(); });
    }
    std::size_t Read(char* buffer, std::size_t capacity) override {
      return watch_.Watch(Stage::kReadingSource, [&] { return file_->Read(buffer, capacity); });
    }

   private:
    StageWatch& watch_;
    std::unique_ptr<InputFile> file_;
  };

  class Output final : public OutputFile {
   public:
    Output(StageWatch& watch, std::unique_ptr<OutputFile> file) : watch_(watch), file_(std::move(file)) {}
    void Write(std::string_view bytes) override {
      watch_.Watch(Stage::kWritingTarget, [&] { file_->Write(bytes); });
    }
    // Flushing and closing the target count as writing it, since they are where data still in
    // buffers reaches the disk.
    void Flush() override {
      watch_.Watch(Stage::kWritingTarget, [&] { file_->Flush(); });
    }
    void Close() override {
      watch_.Watch(Stage::kWritingTarget, [&] { file_->Close(); });
    }

   private:
    StageWatch& watch_;
    std::unique_ptr<OutputFile> file_;
  };

  Stage stage_ = Stage::kDecoding;
};

}  // namespace quorvel
