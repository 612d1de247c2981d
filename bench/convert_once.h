// One conversion of a recording on the real disk, in this process: what the
// benchmark's child process runs.
#pragma once

#include <string>

namespace quorvel::bench {

// Converts the recording at the UTF-8 path. Returns 0 when the macro file was
// written, 1 with the reason on standard error otherwise.
int ConvertOnce(const std::string& path);

}  // namespace quorvel::bench
