// Runs a program as a child process and measures it from outside: wall time
// and peak resident memory (wait4's ru_maxrss), so that nothing the parent
// holds counts against the child.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::bench {

struct ChildRun {
  int exit_code = -1;   // -1 when the child did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  double seconds = 0;
  std::uint64_t peak_resident_bytes = 0;
};

// argv[0] is looked up on PATH when it holds no "/". Standard output goes to
// /dev/null when discard_output is set; standard error is inherited.
ChildRun RunChild(const std::vector<std::string>& argv, bool discard_output);

// The running program's own file.
std::filesystem::path OwnExecutable();

}  // namespace quorvel::bench
