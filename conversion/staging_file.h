// The macro file is written in full under a staging name beside it, then
// moved into place: the names it may take, and the clearing of what stopped
// conversions left there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_services.h"

namespace quorvel {

// The n-th name (n from 1) for a staged copy of the macro file at `target`:
// "X.sd.quorvel.tmp", "X.sd.quorvel2.tmp", ... beside it; or, where the macro
// file's name leaves no room for that ending, "~quorvel-<hash of the
// name>.tmp", "~quorvel-<hash>-2.tmp", ... in its folder.
std::u16string StagingPath(std::u16string_view target, std::int64_t n);

// Deletes the files that stopped conversions left at the staging names of
// `target`, from the first name up to the first that is free. A file a
// running conversion still writes, another user's, a folder or a link stays.
void RemoveStaleStagingFiles(FileServices& files, std::u16string_view target);

}  // namespace quorvel
