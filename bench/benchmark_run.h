// The benchmark: generates the recordings, converts each one in a child
// process beside `iconv -f UTF-8 -t GBK -c` on the same file, and prints the
// figures against the targets.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvel::bench {

struct BenchmarkOptions {
  std::uint64_t large_bytes = 200'000'000;  // the screenshot-heavy recording
  std::int32_t steps = 32'767;              // the step-heavy recording; a second one has half
  std::uint64_t step_screenshot_bytes = 1'200;
  int repeat = 3;                           // runs per file; the median time counts
  std::filesystem::path temp_root;          // where the recordings are written
  bool keep = false;                        // leave the generated files
};

// Returns 0 when every conversion succeeded (whether or not the targets
// were met), 1 otherwise.
int RunBenchmark(const BenchmarkOptions& options);

}  // namespace quorvel::bench
