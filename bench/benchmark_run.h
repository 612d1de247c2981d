// The benchmark: generates the inputs, converts each one in a child process
// beside `iconv -f UTF-8 -t GBK -c` and a plain copy of the same file, runs
// interleaved, and prints the figures against the targets.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvel::bench {

struct BenchmarkOptions {
  std::uint64_t large_bytes = 200'000'000;  // the screenshot-heavy recording
  std::int32_t steps = 32'767;              // the step-dense recordings
  std::uint64_t step_screenshot_bytes = 1'200;
  std::uint64_t line_bytes = 10'000'000;    // the shorter ASCII-free line; the longer has four times as many
  int repeat = 7;                           // interleaved runs per input; the median time counts
  std::filesystem::path temp_root;          // where the inputs are written
  bool keep = false;                        // leave the generated files
};

// Returns 0 when every conversion ended as expected (whether or not the
// targets were met), 1 otherwise.
int RunBenchmark(const BenchmarkOptions& options);

}  // namespace quorvel::bench
