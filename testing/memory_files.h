// An in-memory file system for the conversion tests and the fuzzer: every
// file is a byte string under its path, the program and temporary folders are
// names of the test's choosing, and chosen operations on chosen paths fail
// with a chosen cause, as a full disk, a locked file or a read-only folder
// would. A name longer than the file systems take cannot be created. Every
// operation that changes something is noted in a journal, so that tests can
// check its order.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "file_services.h"

namespace quorvel::test {

class MemoryFiles final : public FileServices {
 public:
  using Failures = std::map<std::u16string, FileFailure, std::less<>>;

  std::map<std::u16string, std::string, std::less<>> files;
  // Files whose read-only attribute is set: Delete refuses them, Replace
  // does not write over them.
  std::set<std::u16string, std::less<>> read_only;
  // Names that stand for something other than a file (a folder, a link):
  // nothing can be created there, and DeleteOwnFile leaves them.
  std::set<std::u16string, std::less<>> others;
  // The files created NewFile::kOwnerOnly.
  std::set<std::u16string, std::less<>> owner_only;
  std::u16string program_folder = u"prog";
  std::u16string temp_folder = u"tmp";
  // Why TempFolder fails, when it is to fail.
  std::optional<FileFailure> fail_temp_folder;

  // Paths on which the operation throws FileError with the given cause. A
  // failed write stores half of the bytes it was given first.
  Failures fail_open;
  Failures fail_create;
  Failures fail_write;
  Failures fail_close;
  Failures fail_delete;
  Failures fail_replace;

  // "lock", "unlock", "delete", "create", "flush", "close" and "replace",
  // each followed by a space and its path ("lock" and "unlock" by the
  // folder's, "replace" by both, from first).
  std::vector<std::u16string> journal;

  // Input and output files not yet destroyed.
  int open_files = 0;
  // The paths of the output files not yet destroyed: DeleteOwnFile refuses
  // them (kInUse), as it refuses a file another conversion still writes.
  std::multiset<std::u16string, std::less<>> writing;

  std::u16string TempPath() const { return program_folder + kPathSeparator + u"Temp.txt"; }
  std::u16string FallbackTempPath() const { return temp_folder + kPathSeparator + u"Temp.txt"; }
  bool Has(std::u16string_view path) const { return files.find(path) != files.end(); }
  // The entries of the journal that name `path`, without it.
  std::vector<std::u16string> JournalOf(std::u16string_view path) const;
  void Note(std::u16string_view what, std::u16string_view path);

  bool IsFile(std::u16string_view path) override;
  Entry EntryAt(std::u16string_view path) override;
  void Delete(std::u16string_view path) override;
  void DeleteOwnFile(std::u16string_view path) override;
  std::u16string ProgramFolder() override { return program_folder; }
  std::u16string TempFolder() override;
  std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) override;
  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override;
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) override;
  void Replace(std::u16string_view from, std::u16string_view to) override;

 private:
  std::set<std::u16string, std::less<>> locked_;
};

}  // namespace quorvel::test
