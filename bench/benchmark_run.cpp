#include "benchmark_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "child_process.h"
#include "recording_generator.h"

namespace quorvel::bench {
namespace {

constexpr double kMegabyte = 1'000'000.0;
constexpr double kTargetTimeRatio = 0.5;
constexpr double kTargetMemoryRatio = 4.0;
constexpr double kTargetStepScaling = 2.2;

struct Case {
  std::string name;
  RecordingShape shape;
};

struct Result {
  std::string name;
  RecordingStats stats;
  double generate_seconds = 0;
  double convert_seconds = 0;
  double iconv_seconds = 0;
  std::uint64_t convert_peak = 0;
  std::uint64_t iconv_peak = 0;
  std::uint64_t macro_bytes = 0;
  std::uint64_t macro_lines = 0;
  bool converted = true;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::filesystem::path MakeTempFolder(const std::filesystem::path& root) {
  std::string pattern = (root / "quorvel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under " + root.string());
  return pattern;
}

void CountMacro(const std::filesystem::path& macro, Result& result) {
  std::error_code error;
  result.macro_bytes = std::filesystem::file_size(macro, error);
  if (error) {
    result.macro_bytes = 0;
    return;
  }
  std::ifstream in(macro, std::ios::binary);
  result.macro_lines = static_cast<std::uint64_t>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

Result Measure(const Case& c, const std::filesystem::path& folder, const BenchmarkOptions& options) {
  Result result;
  result.name = c.name;
  const std::filesystem::path recording = folder / (c.name + ".mht");
  const std::filesystem::path macro = folder / (c.name + ".sd");

  std::fprintf(stderr, "[%s] generating %s\n", c.name.c_str(), recording.c_str());
  const auto start = std::chrono::steady_clock::now();
  result.stats = WriteRecording(recording, c.shape);
  result.generate_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const std::string self = OwnExecutable().string();
  std::vector<double> convert_times;
  std::vector<double> iconv_times;
  for (int run = 0; run < options.repeat; ++run) {
    const ChildRun conversion = RunChild({self, "--convert", recording.string()}, true);
    if (conversion.exit_code != 0) {
      std::fprintf(stderr, "[%s] conversion failed: exit %d, signal %d\n", c.name.c_str(), conversion.exit_code,
                   conversion.signal);
      result.converted = false;
    }
    if (std::filesystem::exists(OwnExecutable().parent_path() / "Temp.txt")) {
      std::fprintf(stderr, "[%s] Temp.txt was left in the program folder\n", c.name.c_str());
      result.converted = false;
    }
    convert_times.push_back(conversion.seconds);
    result.convert_peak = std::max(result.convert_peak, conversion.peak_resident_bytes);

    // iconv -c exits with 1 when it dropped characters (the byte-order marks
    // inside the file have no GBK form); that is not a failure here.
    const ChildRun iconv = RunChild({"iconv", "-f", "UTF-8", "-t", "GBK", "-c", recording.string()}, true);
    if (iconv.exit_code != 0 && iconv.exit_code != 1)
      std::fprintf(stderr, "[%s] iconv failed: exit %d\n", c.name.c_str(), iconv.exit_code);
    iconv_times.push_back(iconv.seconds);
    result.iconv_peak = std::max(result.iconv_peak, iconv.peak_resident_bytes);
    std::fprintf(stderr, "[%s] run %d: conversion %.3f s, iconv %.3f s\n", c.name.c_str(), run + 1,
                 conversion.seconds, iconv.seconds);
  }
  result.convert_seconds = Median(convert_times);
  result.iconv_seconds = Median(iconv_times);
  CountMacro(macro, result);

  if (!options.keep) {
    std::error_code ignored;
    std::filesystem::remove(recording, ignored);
    std::filesystem::remove(macro, ignored);
  }
  return result;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintTable(const std::vector<Result>& results) {
  std::printf("\n%-14s %9s %7s %6s %6s %10s %8s %8s %10s %8s %10s %9s %9s\n", "recording", "size MB", "steps",
              "mouse", "keys", "convert s", "iconv s", "ratio", "peak MB", "peak/sz", "iconv pk", "macro KB",
              "macro ln");
  for (const Result& r : results) {
    const double size = static_cast<double>(r.stats.bytes);
    std::printf("%-14s %9.1f %7d %6d %6d %10.3f %8.3f %8.2f %10.1f %8.2f %10.1f %9.1f %9llu%s\n", r.name.c_str(),
                size / kMegabyte, r.stats.steps, r.stats.mouse_steps, r.stats.keyboard_steps, r.convert_seconds,
                r.iconv_seconds, r.convert_seconds / r.iconv_seconds,
                static_cast<double>(r.convert_peak) / kMegabyte, static_cast<double>(r.convert_peak) / size,
                static_cast<double>(r.iconv_peak) / kMegabyte, static_cast<double>(r.macro_bytes) / 1000.0,
                static_cast<unsigned long long>(r.macro_lines), r.converted ? "" : "  CONVERSION FAILED");
  }
}

void PrintTargets(const std::vector<Result>& results) {
  std::printf("\ntargets\n");
  for (const Result& r : results) {
    const double ratio = r.convert_seconds / r.iconv_seconds;
    const double memory = static_cast<double>(r.convert_peak) / static_cast<double>(r.stats.bytes);
    std::printf("  %-14s conversion/iconv %.2f (<= %.1f: %s)   peak/size %.2f (<= %.1f: %s)\n", r.name.c_str(),
                ratio, kTargetTimeRatio, Verdict(ratio <= kTargetTimeRatio), memory, kTargetMemoryRatio,
                Verdict(memory <= kTargetMemoryRatio));
  }
  const Result& full = results[1];
  const Result& half = results[2];
  const double scaling = full.convert_seconds / half.convert_seconds;
  std::printf("  %d-step time / %d-step time: %.2f (<= %.1f: %s)\n", full.stats.steps, half.stats.steps,
              scaling, kTargetStepScaling, Verdict(scaling <= kTargetStepScaling));
}

}  // namespace

int RunBenchmark(const BenchmarkOptions& options) {
  const std::filesystem::path folder = MakeTempFolder(options.temp_root);
  const std::uint64_t large_steps = std::max<std::uint64_t>(1, options.large_bytes / 200'000);

  std::vector<Case> cases;
  cases.push_back({std::to_string(options.large_bytes / 1'000'000) + "MB",
                   {static_cast<std::int32_t>(large_steps), 0, options.large_bytes, 1}});
  cases.push_back({std::to_string(options.steps) + "-steps",
                   {options.steps, options.step_screenshot_bytes, 0, 2}});
  cases.push_back({std::to_string(options.steps / 2) + "-steps",
                   {options.steps / 2, options.step_screenshot_bytes, 0, 3}});

  std::fprintf(stderr, "recordings in %s; Temp.txt goes to %s\n", folder.c_str(),
               OwnExecutable().parent_path().c_str());
  std::vector<Result> results;
  for (const Case& c : cases) results.push_back(Measure(c, folder, options));
  if (!options.keep) {
    std::error_code ignored;
    std::filesystem::remove(folder, ignored);
  }

  std::printf("conversion: median of %d runs, each in a child process (fork + exec, wait4 ru_maxrss)\n",
              options.repeat);
  PrintTable(results);
  PrintTargets(results);
  const bool all_converted =
      std::all_of(results.begin(), results.end(), [](const Result& r) { return r.converted; });
  return all_converted ? 0 : 1;
}

}  // namespace quorvel::bench
