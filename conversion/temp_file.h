// Temp.txt: the recording as text in the ANSI code page, claimed for one
// conversion.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_services.h"
#include "leftover_file.h"
#include "utf8_to_ansi.h"

namespace quorvel {

// Temp.txt goes in the program folder or, where that folder cannot be
// written (an installed program's, a read-only medium), in the user's
// temporary folder. Conversions side by side share it: the object holds its
// folder's lock from the moment it clears away a stale Temp.txt until it
// goes, which is once the macro file is in place, so the others wait their
// turn and conversions of one recording replace its macro file in turn.
// When it goes it also removes the Temp.txt it wrote, if that is still there.
class TempFile {
 public:
  explicit TempFile(FileServices& files) : files_(files) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Transcodes the recording into Temp.txt, in the first folder that takes
  // it, `copy` taking the text as it is written. The path is used as the
  // user gave it: spaces around it are part of it. Throws ConversionError.
  void Write(std::u16string_view recording_path, TextSink& copy);

  // Deletes Temp.txt now; the folder stays locked. Throws ConversionError.
  void Remove();

 private:
  // Writes Temp.txt in `folder`; false when the folder cannot be written and
  // `last` allows giving up on it, before any text was written.
  bool WriteIn(const std::u16string& folder, bool last, std::u16string_view recording_path, TextSink& copy);

  FileServices& files_;
  // Released after the Temp.txt below is gone.
  std::unique_ptr<FileLock> lock_;
  std::optional<LeftoverFile> written_;
};

}  // namespace quorvel
