// quorvel_bench: the conversion's speed and memory on generated recordings.
//
//   quorvel_bench [--size-mb N] [--steps N] [--line-mb N] [--repeat N] [--temp DIR] [--keep]
//   quorvel_bench --generate FILE [--steps N] [--dense] [--size-mb N] [--shot-bytes N] [--seed N]
//   quorvel_bench --convert FILE      (one conversion by the quorvel driver; what the benchmark
//                                     runs as its child)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "benchmark_run.h"
#include "command_line_run.h"
#include "recording_generator.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace {

// Prints the three command forms and returns 2, so a wrong command line can be told apart from a
// run that threw, which returns 1.
int Usage() {
  std::fputs(
      "usage: quorvel_bench [--size-mb N] [--steps N] [--line-mb N] [--repeat N] [--temp DIR] [--keep]\n"
      "       quorvel_bench --generate FILE [--steps N] [--dense] [--size-mb N] [--shot-bytes N] [--seed N]\n"
      "       quorvel_bench --convert FILE\n",
      stderr);
  return 2;
}

// Accepts only base-10 text that strtoull consumes to the end. An empty string leaves end at text
// and is rejected, and "12x" stops at 'x' and is rejected.
std::optional<unsigned long long> Number(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  BenchmarkOptions options;
  const char* temp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. A later --temp replaces either, because options
  // are read after this.
  options.temp_root = temp && *temp ? temp : "/tmp";
  std::optional<std::string> generate;
  std::optional<std::string> convert;
  std::optional<unsigned long long> size_mb;
  std::optional<unsigned long long> steps;
  std::optional<unsigned long long> shot_bytes;
  std::optional<unsigned long long> line_mb;
  // The generator's default seed, so repeated --generate calls write the same file unless --seed
  // is given.
  unsigned long long seed = 1;
  bool dense = false;

  // --keep and --dense stand alone. Every other flag takes the next argument as its value, so that
  // value is consumed even when it looks like a flag.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--keep") {
      options.keep = true;
      continue;
    }
    if (arg == "--dense") {
      dense = true;
      continue;
    }
    // A value-taking flag in last position has no value and ends in the usage text.
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    std::optional<unsigned long long> number = Number(value);
    // The three path flags take any text. Every later flag needs the value to parse as a number.
    if (arg == "--generate") {
      generate = value;
    } else if (arg == "--convert") {
      convert = value;
    } else if (arg == "--temp") {
      options.temp_root = value;
    } else if (!number) {
      return Usage();
    } else if (arg == "--size-mb") {
      size_mb = number;
    } else if (arg == "--steps" && *number >= 2 && *number <= 1'000'000) {
      steps = number;
    } else if (arg == "--repeat" && *number >= 1) {
      options.repeat = static_cast<int>(*number);
    } else if (arg == "--shot-bytes") {
      shot_bytes = number;
    } else if (arg == "--line-mb" && *number >= 1 && *number <= 250) {
      line_mb = number;
    } else if (arg == "--seed") {
      seed = *number;
    } else {
      return Usage();
    }
  }

  try {
    // When several modes are given, --convert wins over --generate, and either wins over the
    // benchmark.
    if (convert) {
      // The conversion as quorvel runs it, in a process of its own.
      const auto path = std::span(reinterpret_cast<const std::uint8_t*>(convert->data()), convert->size());
      const std::optional<quorvel::ExitStatus> status = quorvel::RunCommandLine(
          quorvel::DecodeUtf8(path), quorvel::DiskFiles(), [](quorvel::Notice, std::u16string_view message) {
            std::fprintf(stderr, "%s\n", quorvel::EncodeUtf8(message).c_str());
          });
      // An empty status is reported with the exit code of kNoRecording.
      return status ? quorvel::ExitCode(*status) : quorvel::ExitCode(quorvel::ExitStatus::kNoRecording);
    }
    if (generate) {
      RecordingShape shape;
      // Without --steps a generated recording has 10 steps.
      shape.steps = static_cast<std::int32_t>(steps.value_or(10));
      if (shot_bytes) shape.screenshot_bytes = *shot_bytes;
      // Megabytes are decimal here: --size-mb 50 asks for 50,000,000 bytes.
      if (size_mb) shape.total_bytes = *size_mb * 1'000'000;
      shape.seed = seed;
      shape.dense = dense;
      const RecordingStats stats = WriteRecording(*generate, shape);
      std::printf("%s: %llu bytes, %d steps (%d mouse, %d keyboard, %d comment)\n", generate->c_str(),
                  static_cast<unsigned long long>(stats.bytes), stats.steps, stats.mouse_steps,
                  stats.keyboard_steps, stats.comment_steps);
      return 0;
    }
    // Only the options given on the command line override the BenchmarkOptions defaults.
    if (size_mb) options.large_bytes = *size_mb * 1'000'000;
    if (steps) options.steps = static_cast<std::int32_t>(*steps);
    if (shot_bytes) options.step_screenshot_bytes = *shot_bytes;
    if (line_mb) options.line_bytes = *line_mb * 1'000'000;
    return RunBenchmark(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel_bench: %s\n", error.what());
    return 1;
  }
}
