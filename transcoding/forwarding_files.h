// A FileServices that hands every call to another one. Wrappers that watch or
// change a few calls derive from it and override only those.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

class ForwardingFiles : public FileServices {
 public:
  explicit ForwardingFiles(FileServices& inner) : inner_(inner) {}

  bool IsFile(std::u16string_view path) override { return inner_.IsFile(path); }
  Entry EntryAt(std::u16string_view path) override { return inner_.EntryAt(path); }
  void Delete(std::u16string_view path) override { inner_.Delete(path); }
  void DeleteOwnFile(std::u16string_view path) override { inner_.DeleteOwnFile(path); }
  std::u16string ProgramFolder() override { return inner_.ProgramFolder(); }
  std::u16string TempFolder() override { return inner_.TempFolder(); }
  std::unique_ptr<FileLock> LockFolder(std::u16string_view folder) override { return inner_.LockFolder(folder); }
  std::unique_ptr<InputFile> OpenInput(std::u16string_view path) override { return inner_.OpenInput(path); }
  std::unique_ptr<OutputFile> CreateOutput(std::u16string_view path, NewFile kind) override {
    return inner_.CreateOutput(path, kind);
  }
  void Replace(std::u16string_view from, std::u16string_view to) override { inner_.Replace(from, to); }

 protected:
  FileServices& inner() { return inner_; }

 private:
  FileServices& inner_;
};

}  // namespace quorvel
