/*
 * Implements MemoryFiles' file operations over its `files` map. An operation throws FileError when
 * its path is in the matching failure set, or when the file it needs is absent. Input and output
 * handles raise open_files when made and lower it when destroyed, so a test can check that every
 * handle was released. Writes land in the map entry at once, so partial content stays visible
 * after a failure.
 */
#include "memory_files.h"

#include <algorithm>
#include <cstring>

namespace quorvel::testing {

namespace {

class MemoryInput final : public InputFile {
 public:
  // The handle keeps its own copy of the bytes taken at open, so later changes to the map do not
  // reach it.
  MemoryInput(std::string bytes, int& open_files) : bytes_(std::move(bytes)), open_files_(open_files) {
    ++open_files_;
  }
  ~MemoryInput() override { --open_files_; }

  std::uint64_t Size() override { return bytes_.size(); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    // position_ never passes the size, so the subtraction cannot wrap; at the end it returns 0.
    const std::size_t count = std::min(capacity, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  int& open_files_;
};

class MemoryOutput final : public OutputFile {
 public:
  MemoryOutput(MemoryFiles& files, std::u16string path) : files_(files), path_(std::move(path)) {
    ++files_.open_files;
  }
  ~MemoryOutput() override { --files_.open_files; }

  void Write(std::string_view bytes) override {
    // operator[] looks up the entry on every write and recreates it if it was deleted while the
    // handle was open.
    std::string& content = files_.files[path_];
    if (files_.fail_write.contains(path_)) {
      // Integer division: a 19-byte write stores 9 bytes and then throws, leaving a torn file.
      content.append(bytes.substr(0, bytes.size() / 2));
      throw FileError("disk full");
    }
    content.append(bytes);
  }
  // Close does nothing here, so a write failure can only come from Write.
  void Close() override {}

 private:
  MemoryFiles& files_;
  std::u16string path_;
};

}  // namespace

bool MemoryFiles::IsFile(std::u16string_view path) { return Has(path); }

void MemoryFiles::Delete(std::u16string_view path) {
  // Deleting a path that holds no file also throws.
  if (fail_delete.contains(path) || !Has(path)) throw FileError("cannot delete");
  files.erase(files.find(path));
}

std::unique_ptr<InputFile> MemoryFiles::OpenInput(std::u16string_view path) {
  const auto file = files.find(path);
  if (fail_open.contains(path) || file == files.end()) throw FileError("cannot open");
  return std::make_unique<MemoryInput>(file->second, open_files);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(std::u16string_view path) {
  if (fail_create.contains(path)) throw FileError("cannot create");
  // Truncates an existing file, or makes an empty one, before the handle exists, so even a failed
  // first write leaves an entry.
  files[std::u16string(path)].clear();
  return std::make_unique<MemoryOutput>(*this, std::u16string(path));
}

void MemoryFiles::Replace(std::u16string_view from, std::u16string_view to) {
  const auto source = files.find(from);
  // The failure is keyed by the destination. The source bytes are moved out, the source entry
  // erased, and any file at the destination overwritten.
  if (fail_replace.contains(to) || source == files.end()) throw FileError("cannot replace");
  std::string bytes = std::move(source->second);
  files.erase(source);
  files[std::u16string(to)] = std::move(bytes);
}

}  // namespace quorvel::testing
