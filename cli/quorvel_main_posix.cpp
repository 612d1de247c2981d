// quorvel: the native command-line driver. Converts the recording named by
// the arguments, as the Windows program does with its command line, and
// reports on standard error.
//
//   quorvel D:/rec/Recording.mht   ->   D:/rec/Recording.sd
//
// Exit status (exit_status.h): 0 when the macro file was written, 1 when the
// conversion failed, 2 when the arguments name no recording.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "command_line_run.h"
#include "conversion_messages.h"
#include "utf8_decoder.h"
#include "utf8_encoder.h"

namespace {

using namespace quorvel;

// The arguments after the program's name, decoded from UTF-8 and joined by
// single spaces, as the Windows command line hands them over in one piece.
std::u16string JoinedArguments(int argc, char** argv) {
  std::string utf8;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) utf8 += ' ';
    utf8 += argv[i];
  }
  return DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

void PrintLine(std::u16string_view line) {
  const std::string text = EncodeUtf8(line) + "\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<ExitStatus> status = RunCommandLine(
      JoinedArguments(argc, argv), DiskFiles(), [](Notice, std::u16string_view message) { PrintLine(message); });
  if (status) return ExitCode(*status);
  PrintLine(messages::kCommandLineUsage);
  return ExitCode(ExitStatus::kNoRecording);
}
