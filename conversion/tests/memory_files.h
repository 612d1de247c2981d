// An in-memory file system for conversion tests: every file is a byte string
// under its path, the program folder is a name of the test's choosing, and
// chosen operations on chosen paths fail as a full disk or a locked file would.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel::testing {

class MemoryFiles final : public FileServices {
 public:
  std::map<std::u16string, std::string, std::less<>> files;
  std::u16string program_folder = u"prog";

  // Paths on which the operation throws FileError. A failed write stores half
  // of the bytes it was given first.
  std::set<std::u16string, std::less<>> fail_open;
  std::set<std::u16string, std::less<>> fail_create;
  std::set<std::u16string, std::less<>> fail_write;
  std::set<std::u16string, std::less<>> fail_delete;
  std::set<std::u16string, std::less<>> fail_replace;

  // Input and output files not yet destroyed.
  int open_files = 0;

  std::u16string TempPath() const { return program_folder + kPathSeparator + u"Temp.txt"; }
  bool Has(std::u16string_view path) const { return files.find(path) != files.end(); }

  bool IsFile(std::u16string_view path) override;
  void Delete(std::u16string_view path) override;
  std::u16string ProgramFolder() override { return program_folder; }
  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override;
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path) override;
  void Replace(std::u16string_view from, std::u16string_view to) override;
};

}  // namespace quorvel::testing
