// The native command-line driver: converts the recording named by the
// argument text, as the Windows program does with its command line, and
// reports on standard error. quorvel's main and the benchmark's child
// process both run it.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Exit status: 0 when the macro file was written, 1 when the conversion
// failed, 2 when the argument text names no recording.
inline constexpr int kCommandLineWritten = 0;
inline constexpr int kCommandLineFailed = 1;
inline constexpr int kCommandLineUsage = 2;

// The arguments after the program's name, decoded from UTF-8 and joined by
// single spaces, as the Windows command line hands them over in one piece.
std::u16string JoinedArguments(int argc, const char* const* argv);

int RunCommandLine(std::u16string_view argument_text);

}  // namespace quorvel
