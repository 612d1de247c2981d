// A file that a conversion makes on its way and must not leave behind when it
// stops early (Temp.txt, the macro file before it is moved into place).
#pragma once

#include <string>
#include <utility>

#include "file_services.h"

namespace quorvel {

class LeftoverFile {
 public:
  LeftoverFile(FileServices& files, std::u16string path) : files_(files), path_(std::move(path)) {}
  LeftoverFile(const LeftoverFile&) = delete;
  LeftoverFile& operator=(const LeftoverFile&) = delete;
  // Removes the file unless Release() was called. A failure to remove it is
  // ignored: the failure that stopped the conversion is the one to report.
  ~LeftoverFile();

  const std::u16string& Path() const { return path_; }
  // Stops looking after the file, once it is gone or has become the result.
  void Release() { released_ = true; }

 private:
  FileServices& files_;
  std::u16string path_;
  bool released_ = false;
};

}  // namespace quorvel
