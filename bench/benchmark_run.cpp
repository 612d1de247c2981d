/*
 * Times the conversion against iconv and a plain copy on six generated inputs. RunBenchmark writes
 * every input into a fresh folder under temp_root. It then makes options.repeat passes over all
 * inputs, and in each pass RunOnce runs the conversion, iconv and cp as child processes for every
 * case. Each case's times and peak memory gather in a Result that shares its index with the Case.
 * After the passes it counts the macro files, removes the files unless keep is set, prints the
 * medians against the targets, and returns 1 when any conversion ended other than expected.
 */
#include "benchmark_run.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "child_process.h"
#include "recording_generator.h"

namespace quorvel::bench {
namespace {

// Decimal megabytes, to match the bench's --size-mb and --line-mb options.
constexpr double kMegabyte = 1'000'000.0;
// Peak resident memory of the conversion child may be at most four times the input size.
constexpr double kTargetMemoryRatio = 4.0;
// The long line case is four times the short one, so a time growth up to 5 counts as met.
constexpr double kTargetLineGrowth = 5.0;

// One generated input: its table name, how to write it, and what the conversion should end in.
struct Case {
  std::string name;
  std::function<void(const std::filesystem::path&)> generate;
  // Realistic inputs give a macro file; the lines without line ends hold no
  // step and no end marker, so their conversion ends in the
  // incomplete-recording message.
  bool gives_macro = true;
  double target_ratio = 0;  // conversion time / iconv time; 0: no target
};

// Holds one entry per run in each time vector. convert_peak keeps the largest peak seen over all
// runs.
struct Result {
  std::string name;
  std::uint64_t bytes = 0;
  std::vector<double> convert_times;
  std::vector<double> iconv_times;
  std::vector<double> copy_times;
  std::uint64_t convert_peak = 0;
  std::uint64_t macro_bytes = 0;
  std::uint64_t macro_lines = 0;
  bool as_expected = true;
};

// Works on a copy, so the caller's run order stays intact. An even count averages the middle two:
// {3, 1, 4, 2} sorts to 1, 2, 3, 4 and gives 2.5. It needs at least one value, which --repeat >= 1
// ensures.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// mkdtemp replaces the XXXXXX in the buffer with the name it created, so the edited pattern is the
// new folder's path.
std::filesystem::path MakeTempFolder(const std::filesystem::path& root) {
  std::string pattern = (root / "quorvel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder under " + root.string());
  return pattern;
}

// When the macro file is missing, as for the line cases, both counts stay 0. Otherwise it counts
// '\n' bytes read in binary mode.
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

// One conversion, one `iconv -c` and one copy of the input, in this order.
void RunOnce(const Case& c, const std::filesystem::path& input, const std::filesystem::path& folder,
             Result& result) {
  // The bench re-runs itself with --convert, so the measured peak memory belongs to the conversion
  // alone.
  const std::string self = OwnExecutable().string();
  // Each timed command starts on a settled disk: the macro file's flush would
  // otherwise wait for the file system to commit what the commands before it
  // did (hundreds of megabytes created and deleted), and charge that to the
  // conversion.
  ::sync();
  const ChildRun conversion = RunChild({self, "--convert", input.string()}, true);
  const bool converted = conversion.exit_code == 0;
  // The run is unexpected when the child was killed by a signal, or when exit 0 does not match
  // gives_macro. For example, a line case that exits 0 is flagged.
  if (conversion.signal != 0 || converted != c.gives_macro) {
    std::fprintf(stderr, "[%s] conversion ended unexpectedly: exit %d, signal %d\n", c.name.c_str(),
                 conversion.exit_code, conversion.signal);
    result.as_expected = false;
  }
  // The conversion's Temp.txt goes beside the executable; finding it after the child has ended
  // marks the run as unexpected.
  if (std::filesystem::exists(OwnExecutable().parent_path() / "Temp.txt")) {
    std::fprintf(stderr, "[%s] Temp.txt was left in the program folder\n", c.name.c_str());
    result.as_expected = false;
  }
  result.convert_times.push_back(conversion.seconds);
  result.convert_peak = std::max(result.convert_peak, conversion.peak_resident_bytes);

  // iconv -c exits with 1 when it dropped characters (the byte-order marks
  // inside a recording have no GBK form); that is not a failure here.
  ::sync();
  const ChildRun iconv = RunChild({"iconv", "-f", "UTF-8", "-t", "GBK", "-c", input.string()}, true);
  if (iconv.exit_code != 0 && iconv.exit_code != 1)
    std::fprintf(stderr, "[%s] iconv failed: exit %d\n", c.name.c_str(), iconv.exit_code);
  result.iconv_times.push_back(iconv.seconds);

  // What writing Temp.txt once costs in plain I/O.
  const std::filesystem::path copy = folder / "copy.tmp";
  ::sync();
  // The copy's time is recorded whatever cp's exit code was. The copy is deleted at once, so the
  // folder holds only inputs and macro files.
  const ChildRun copied = RunChild({"cp", input.string(), copy.string()}, true);
  std::error_code ignored;
  std::filesystem::remove(copy, ignored);
  result.copy_times.push_back(copied.seconds);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

double Ms(const std::vector<double>& times) { return Median(times) * 1000.0; }

// cases and results are parallel vectors. The time target is printed only for cases with
// target_ratio > 0, while the memory target is checked for every case.
void PrintTable(const std::vector<Case>& cases, const std::vector<Result>& results) {
  std::printf("\n%-18s %8s %10s %9s %9s %7s %9s %8s %9s\n", "input", "size MB", "quorvel ms", "iconv ms",
              "copy ms", "q/iconv", "peak MB", "peak/sz", "macro ln");
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    const double size = static_cast<double>(r.bytes);
    std::printf("%-18s %8.1f %10.1f %9.1f %9.1f %7.2f %9.1f %8.2f %9llu%s\n", r.name.c_str(), size / kMegabyte,
                Ms(r.convert_times), Ms(r.iconv_times), Ms(r.copy_times),
                Median(r.convert_times) / Median(r.iconv_times), static_cast<double>(r.convert_peak) / kMegabyte,
                static_cast<double>(r.convert_peak) / size, static_cast<unsigned long long>(r.macro_lines),
                r.as_expected ? "" : "  UNEXPECTED RESULT");
  }
  std::printf("\ntargets\n");
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    const double ratio = Median(r.convert_times) / Median(r.iconv_times);
    const double memory = static_cast<double>(r.convert_peak) / static_cast<double>(r.bytes);
    std::printf("  %-18s", r.name.c_str());
    if (cases[i].target_ratio > 0) {
      std::printf(" quorvel/iconv %.2f (<= %.1f: %s)", ratio, cases[i].target_ratio,
                  Verdict(ratio <= cases[i].target_ratio));
    }
    std::printf("   peak/size %.2f (<= %.1f: %s)\n", memory, kTargetMemoryRatio,
                Verdict(memory <= kTargetMemoryRatio));
  }
}

}  // namespace

int RunBenchmark(const BenchmarkOptions& options) {
  const std::filesystem::path folder = MakeTempFolder(options.temp_root);
  // One recording step per 200,000 bytes, with at least 1. The default 200,000,000 bytes gives
  // 1,000 steps.
  const std::uint64_t large_steps = std::max<std::uint64_t>(1, options.large_bytes / 200'000);
  const std::string steps = std::to_string(options.steps);
  const std::uint64_t short_line = options.line_bytes;
  const std::uint64_t long_line = 4 * options.line_bytes;

  std::vector<Case> cases;
  // A real-sized recording: 30 steps, screenshots of about 50 KB.
  cases.push_back({"realistic-30", [](const auto& path) { WriteRecording(path, {30, 50'000, 0, 4, false}); }, true,
                   0.7});
  cases.push_back({"dense-" + steps,
                   [&](const auto& path) { WriteRecording(path, {options.steps, 0, 0, 2, true}); }, true, 0.5});
  // The case is named by decimal megabytes: 200,000,000 bytes makes "200MB".
  cases.push_back({std::to_string(options.large_bytes / 1'000'000) + "MB",
                   [&](const auto& path) {
                     WriteRecording(path, {static_cast<std::int32_t>(large_steps), 0, options.large_bytes, 1, false});
                   },
                   true, 0.5});
  cases.push_back({"line-" + std::to_string(short_line / 1'000'000) + "MB",
                   [&](const auto& path) { WriteAsciiFreeLine(path, short_line); }, false, 0});
  cases.push_back({"line-" + std::to_string(long_line / 1'000'000) + "MB",
                   [&](const auto& path) { WriteAsciiFreeLine(path, long_line); }, false, 1.0});
  cases.push_back({"steps-" + steps,
                   [&](const auto& path) {
                     WriteRecording(path, {options.steps, options.step_screenshot_bytes, 0, 3, false});
                   },
                   true, 0.5});

  std::fprintf(stderr, "inputs in %s; Temp.txt goes to %s\n", folder.c_str(), OwnExecutable().parent_path().c_str());
  std::vector<Result> results(cases.size());
  std::vector<std::filesystem::path> inputs;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each input is named after its case, so case names must differ.
    const std::filesystem::path input = folder / (cases[i].name + ".mht");
    std::fprintf(stderr, "[%s] generating %s\n", cases[i].name.c_str(), input.c_str());
    cases[i].generate(input);
    results[i].name = cases[i].name;
    // The table uses the size actually written, not the size asked for.
    results[i].bytes = std::filesystem::file_size(input);
    inputs.push_back(input);
  }

  // Every run goes over all inputs, so that a slow moment of the machine
  // falls on all of them alike.
  for (int run = 0; run < options.repeat; ++run) {
    std::fprintf(stderr, "run %d of %d\n", run + 1, options.repeat);
    for (std::size_t i = 0; i < cases.size(); ++i) RunOnce(cases[i], inputs[i], folder, results[i]);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The macro file is looked for beside its input with the extension changed, e.g. 200MB.mht
    // becomes 200MB.sd. It is counted once, after the last run.
    const std::filesystem::path macro = std::filesystem::path(inputs[i]).replace_extension(".sd");
    CountMacro(macro, results[i]);
    if (!options.keep) {
      std::error_code ignored;
      std::filesystem::remove(inputs[i], ignored);
      std::filesystem::remove(macro, ignored);
    }
  }
  if (!options.keep) {
    std::error_code ignored;
    // Removing a folder succeeds only when it is empty; any failure is ignored.
    std::filesystem::remove(folder, ignored);
  }

  std::printf("medians of %d interleaved runs, each a child process (fork + exec, wait4 ru_maxrss);\n"
              "iconv = iconv -f UTF-8 -t GBK -c FILE > /dev/null; copy = cp FILE x\n",
              options.repeat);
  PrintTable(cases, results);
  // The two line cases must stay fourth and fifth in the cases vector for this growth check.
  const Result& shorter = results[3];
  const Result& longer = results[4];
  const double growth = Median(longer.convert_times) / Median(shorter.convert_times);
  std::printf("  growth %s / %s: %.2f (<= %.1f: %s)\n", longer.name.c_str(), shorter.name.c_str(), growth,
              kTargetLineGrowth, Verdict(growth <= kTargetLineGrowth));
  const bool all_expected =
      std::all_of(results.begin(), results.end(), [](const Result& r) { return r.as_expected; });
  return all_expected ? 0 : 1;
}

}  // namespace quorvel::bench
