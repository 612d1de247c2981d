// libFuzzer target: arbitrary bytes as a recording, converted end to end in
// an in-memory file system: as is, and held against the plain reference
// conversion; for half the inputs again with reads cut short (the result
// must not change); and then with one failing file operation. Any exception
// other than ConversionError, and any broken rule below, aborts the run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ansi_code_page.h"
#include "conversion_error.h"
#include "faulty_files.h"
#include "memory_files.h"
#include "recording_conversion.h"
#include "reference_conversion.h"
#include "utf8_decoder.h"

namespace {

using quorvel::ConversionError;
using quorvel::ConversionOutcome;
using quorvel::fuzzing::FaultyFiles;
using quorvel::fuzzing::Operation;
using quorvel::test::MemoryFiles;

constexpr std::u16string_view kRecording = u"rec/Recording.mht";
constexpr std::u16string_view kMacro = u"rec/Recording.sd";
constexpr std::string_view kOldMacro = "MOV 1,1\r\nLFT DN\r\r\n";
constexpr std::string_view kStaleTemp = "left over from a stopped conversion\r\n";

void Require(bool condition, const char* rule) {
  if (!condition) {
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
  }
}

struct Setup {
  bool old_macro;             // an earlier macro file stands beside the recording
  bool stale_temp;            // a Temp.txt from a stopped conversion is in the program folder
  std::uint64_t short_reads;  // 0, or the seed of short reads
};

struct Run {
  bool written = false;
  std::optional<std::string> macro;
  std::optional<std::string> temp;  // Temp.txt as it was when the conversion deleted it
  std::uint64_t calls = 0;
  std::optional<Operation> failed;
};

std::optional<std::string> Content(const MemoryFiles& files, std::u16string_view path) {
  const auto file = files.files.find(path);
  if (file == files.files.end()) return std::nullopt;
  return file->second;
}

// CR and LF only as CR LF line ends, and the whole text ends in CR CR LF; the
// first line is a cursor line (or empty, when the cursor list ran short).
void CheckMacroText(const std::string& macro) {
  Require(macro.size() >= 3 && macro.ends_with("\r\r\n"), "the macro file ends in CR CR LF");
  const std::string_view body(macro.data(), macro.size() - 3);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r') Require(i + 1 < body.size() && body[i + 1] == '\n', "CR only before LF");
    if (body[i] == '\n') Require(i > 0 && body[i - 1] == '\r', "LF only after CR");
  }
  const std::size_t first_end = body.find("\r\n");
  Require(first_end != std::string_view::npos, "a cursor line and an action line at least");
  const std::string_view first = body.substr(0, first_end);
  Require(first.empty() || first.starts_with("MOV "), "the first line is a cursor line");
}

Run Convert(const std::string& recording, const Setup& setup, std::optional<std::uint64_t> fail_at) {
  MemoryFiles memory;
  memory.program_folder = u"prog";
  memory.files[std::u16string(kRecording)] = recording;
  if (setup.old_macro) memory.files[std::u16string(kMacro)] = kOldMacro;
  if (setup.stale_temp) memory.files[memory.TempPath()] = kStaleTemp;

  FaultyFiles files(memory, fail_at, setup.short_reads);
  Run run;
  files.before_delete = [&](std::u16string_view path) {
    if (path == memory.TempPath()) run.temp = Content(memory, path);
  };
  try {
    const ConversionOutcome outcome = quorvel::ConvertRecording(files, kRecording);
    Require(outcome == ConversionOutcome::kWritten, "an existing recording is converted or fails");
    run.written = true;
  } catch (const ConversionError& error) {
    Require(!error.Message().empty(), "a failure carries a message");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "escaped exception: %s\n", error.what());
    Require(false, "only ConversionError leaves a conversion");
  }
  run.calls = files.Calls();
  run.failed = files.Failed();
  run.macro = Content(memory, kMacro);

  Require(memory.open_files == 0, "every file is closed");
  Require(Content(memory, kRecording) == recording, "the recording is untouched");
  // A failing delete may leave Temp.txt or the staged macro file behind, and
  // a failing lock the stale Temp.txt it was to guard; otherwise only the
  // recording and the macro file remain.
  if (run.failed != Operation::kDelete && !(run.failed == Operation::kLock && setup.stale_temp)) {
    std::size_t expected = 1 + (run.macro ? 1 : 0);
    Require(memory.files.size() == expected, "no Temp.txt or staging file is left");
  }
  if (run.written) {
    Require(run.macro.has_value(), "a written conversion leaves a macro file");
    CheckMacroText(*run.macro);
  } else if (setup.old_macro) {
    Require(run.macro == kOldMacro, "a failed conversion leaves the earlier macro file untouched");
  } else {
    Require(!run.macro, "a failed conversion writes no macro file");
  }
  return run;
}

std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ULL;
  return hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string recording(reinterpret_cast<const char*>(data), size);
  const std::uint64_t hash = Hash(data, size);
  Setup setup{(hash & 1) != 0, (hash & 2) != 0, 0};

  const Run clean = Convert(recording, setup, std::nullopt);
  // Written exactly where the rules, followed the plain way, give a macro
  // file, and then byte for byte that one.
  const std::optional<std::string> expected = quorvel::fuzzing::ReferenceMacroFile(recording);
  Require(clean.written == expected.has_value(), "a macro file is written exactly where the rules give one");
  if (clean.written) Require(clean.macro == expected, "the macro file is the one the rules give");

  // Temp.txt holds the whole recording, decoded in one piece, less its first
  // code unit, in CP936, and CR LF. (Without faults only an empty recording
  // fails to transcode; then the one Temp.txt deleted may be a stale one.)
  if (size > 0) {
    Require(clean.temp.has_value(), "Temp.txt was written and deleted");
    const std::u16string text = quorvel::DecodeUtf8(std::span(data, size));
    Require(clean.temp == quorvel::ToAnsi(std::u16string_view(text).substr(1)) + "\r\n",
            "Temp.txt is the recording transcoded whole");
  }

  std::uint64_t calls = clean.calls;
  if ((hash & 4) != 0) {
    setup.short_reads = hash | 1;
    const Run chopped = Convert(recording, setup, std::nullopt);
    Require(chopped.written == clean.written && chopped.macro == clean.macro && chopped.temp == clean.temp,
            "short reads give the same result as whole reads");
    calls = chopped.calls;
  }

  if (calls == 0) return 0;
  const Run faulty = Convert(recording, setup, (hash >> 3) % calls);
  Require(faulty.failed.has_value(), "the chosen operation is reached again");
  if (faulty.written) {
    Require(clean.written && faulty.macro == clean.macro, "a conversion that survives a failure writes the same");
  }
  return 0;
}
