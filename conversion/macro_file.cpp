#include "macro_file.h"

#include <cstdint>
#include <memory>
#include <string>

#include "conversion_error.h"
#include "leftover_file.h"
#include "staging_file.h"
#include "text_writer.h"

namespace quorvel {

namespace {

// A new file under the first staging name that nothing (file, folder or
// link) has yet, once what stopped conversions left there is gone, so that
// staging never writes over or through anything of the user's. Creating it
// is the test, so no other process can take the name in between.
std::unique_ptr<OutputFile> CreateStagingFile(FileServices& files, std::u16string_view target,
                                              std::u16string& path) {
  RemoveStaleStagingFiles(files, target);
  for (std::int64_t n = 1;; ++n) {
    path = StagingPath(target, n);
    try {
      return files.CreateOutput(path, NewFile::kUsual);
    } catch (const FileError& error) {
      if (error.Cause() != FileFailure::kAlreadyExists) throw;
    }
  }
}

}  // namespace

void WriteMacroFile(FileServices& files, std::u16string_view path, std::u16string_view text) {
  AtStep(ConversionStep::kWritingMacroFile, [&] {
    std::u16string staging_path;
    std::unique_ptr<OutputFile> created = CreateStagingFile(files, path, staging_path);
    LeftoverFile staging(files, staging_path);
    {
      // Closed before the leftover is removed, which Windows would refuse.
      const std::unique_ptr<OutputFile> staged = std::move(created);
      WriteText(*staged, text);
      staged->Flush();
      staged->Close();
    }
    files.Replace(staging.Path(), path);
    staging.Release();
  });
}

}  // namespace quorvel
