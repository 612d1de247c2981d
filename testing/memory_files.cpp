/*
 * Keeps a FileServices double in memory for tests: files maps each path to its bytes, with sets
 * marking read-only names, names of other entries, names being written and locked folders.
 * Per-operation failure maps let a test choose which path fails with which FileFailure, and each
 * operation checks them first. Create, flush, close, delete, replace, lock and unlock are noted in
 * journal as "what path" strings for tests to inspect. Input, output and lock objects hold
 * references into their MemoryFiles and must not outlive it.
 */
#include "memory_files.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quorvel::test {

namespace {

// Throws the cause the test chose for this path; nothing happens when the path is not in the map.
void FailIfChosen(const MemoryFiles::Failures& failures, std::u16string_view path, const char* what) {
  const auto failure = failures.find(path);
  if (failure != failures.end()) throw FileError(what, failure->second);
}

class MemoryInput final : public InputFile {
 public:
  // open_files counts live inputs and outputs, up in the constructor and down in the destructor,
  // so a test can check that all were closed.
  MemoryInput(std::string bytes, int& open_files) : bytes_(std::move(bytes)), open_files_(open_files) {
    ++open_files_;
  }
  ~MemoryInput() override { --open_files_; }

  std::uint64_t Size() override { return bytes_.size(); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    // position_ never passes the size, so at the end count is 0, which ends a reading loop.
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
    // The name stays marked as being written until the output is destroyed, which DeleteOwnFile
    // checks.
    files_.writing.insert(path_);
  }
  ~MemoryOutput() override {
    --files_.open_files;
    // Erasing through find removes one entry for this path.
    files_.writing.erase(files_.writing.find(path_));
  }

  void Write(std::string_view bytes) override {
    // operator[] makes the entry again if it was moved away by Replace while still open.
    std::string& content = files_.files[path_];
    const auto failure = files_.fail_write.find(path_);
    if (failure != files_.fail_write.end()) {
      // A chosen write failure keeps the first half: 10 bytes leave 5 appended before the throw.
      content.append(bytes.substr(0, bytes.size() / 2));
      throw FileError("cannot write", failure->second);
    }
    content.append(bytes);
  }
  void Flush() override { files_.Note(u"flush", path_); }
  void Close() override {
    // A chosen close failure throws before the note, so the journal shows no close for it.
    FailIfChosen(files_.fail_close, path_, "cannot close");
    files_.Note(u"close", path_);
  }

 private:
  MemoryFiles& files_;
  std::u16string path_;
};

class MemoryLock final : public FileLock {
 public:
  MemoryLock(MemoryFiles& files, std::set<std::u16string, std::less<>>& locked, std::u16string path)
      : files_(files), locked_(locked), path_(std::move(path)) {
    files_.Note(u"lock", path_);
  }
  ~MemoryLock() override {
    // Freeing the name lets the folder be locked again.
    locked_.erase(path_);
    files_.Note(u"unlock", path_);
  }

 private:
  MemoryFiles& files_;
  std::set<std::u16string, std::less<>>& locked_;
  std::u16string path_;
};

}  // namespace

void MemoryFiles::Note(std::u16string_view what, std::u16string_view path) {
  std::u16string entry(what);
  entry += u' ';
  entry += path;
  journal.push_back(std::move(entry));
}

// Splits each entry at its first space only, so paths may contain spaces; a replace entry "replace
// a b" is found only for the path "a b".
std::vector<std::u16string> MemoryFiles::JournalOf(std::u16string_view path) const {
  std::vector<std::u16string> entries;
  for (const std::u16string& entry : journal) {
    const std::size_t space = entry.find(u' ');
    if (std::u16string_view(entry).substr(space + 1) == path) entries.push_back(entry.substr(0, space));
  }
  return entries;
}

bool MemoryFiles::IsFile(std::u16string_view path) { return Has(path); }

std::u16string MemoryFiles::TempFolder() {
  if (fail_temp_folder) throw FileError("no temporary folder", *fail_temp_folder);
  return temp_folder;
}

Entry MemoryFiles::EntryAt(std::u16string_view path) {
  if (Has(path)) return Entry::kFile;
  return others.contains(path) ? Entry::kOther : Entry::kNothing;
}

// Checks run in order: chosen failure, then a missing file (kNotFound), then a read-only one
// (kAccessDenied).
void MemoryFiles::Delete(std::u16string_view path) {
  FailIfChosen(fail_delete, path, "cannot delete");
  if (!Has(path)) throw FileError("cannot delete", FileFailure::kNotFound);
  if (read_only.contains(path)) throw FileError("cannot delete", FileFailure::kAccessDenied);
  files.erase(files.find(path));
  Note(u"delete", path);
}

// A missing name is no error; a name still being written gives kInUse; the read-only mark is
// cleared first so Delete does not refuse.
void MemoryFiles::DeleteOwnFile(std::u16string_view path) {
  if (!Has(path)) return;
  if (writing.contains(path)) throw FileError("cannot delete", FileFailure::kInUse);
  if (const auto flag = read_only.find(path); flag != read_only.end()) read_only.erase(flag);
  Delete(path);
}

std::unique_ptr<FileLock> MemoryFiles::LockFolder(std::u16string_view folder) {
  // One process: a second lock on the same folder would wait for ever.
  if (!locked_.emplace(folder).second) throw std::logic_error("the folder is locked already");
  return std::make_unique<MemoryLock>(*this, locked_, std::u16string(folder));
}

std::unique_ptr<InputFile> MemoryFiles::OpenInput(std::u16string_view path) {
  FailIfChosen(fail_open, path, "cannot open");
  const auto file = files.find(path);
  if (file == files.end()) throw FileError("cannot open", FileFailure::kNotFound);
  // The bytes are copied into the input, so later writes do not change what it reads.
  return std::make_unique<MemoryInput>(file->second, open_files);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(std::u16string_view path, NewFile kind) {
  FailIfChosen(fail_create, path, "cannot create");
  // A name longer than the file systems take fails, as Wine says, as if its
  // folder were not there.
  const std::size_t separator = path.find_last_of(u"/\\");
  // Only the last name after a slash or backslash is measured; a 256-unit last name gives
  // kNotFound.
  if (!FitsAsFileName(path.substr(separator == std::u16string_view::npos ? 0 : separator + 1))) {
    throw FileError("cannot create", FileFailure::kNotFound);
  }
  if (Has(path) || others.contains(path)) throw FileError("cannot create", FileFailure::kAlreadyExists);
  // The empty entry exists at once, so the name is taken while it is being written.
  files[std::u16string(path)];
  if (kind == NewFile::kOwnerOnly) owner_only.emplace(path);
  Note(u"create", path);
  return std::make_unique<MemoryOutput>(*this, std::u16string(path));
}

void MemoryFiles::Replace(std::u16string_view from, std::u16string_view to) {
  FailIfChosen(fail_replace, to, "cannot replace");
  // A read-only destination is refused before the source is looked up.
  if (read_only.contains(to)) throw FileError("cannot replace", FileFailure::kReadOnly);
  const auto source = files.find(from);
  if (source == files.end()) throw FileError("cannot replace", FileFailure::kNotFound);
  std::string bytes = std::move(source->second);
  files.erase(source);
  // The destination's old bytes are overwritten and the source name is gone.
  files[std::u16string(to)] = std::move(bytes);
  std::u16string paths(from);
  paths += u' ';
  paths += to;
  Note(u"replace", paths);
}

}  // namespace quorvel::test
