// The exit status of both programs, for the scripts that run them on a
// recording.
#pragma once

namespace quorvel {

enum class ExitStatus : int {
  // The recording named on the command line was converted, or the user
  // closed the window.
  kOk = 0,
  // The recording named on the command line was not converted: the
  // conversion failed, or the file had gone when it started.
  kNotConverted = 1,
  // The native driver's arguments name no recording (the Windows program
  // opens its window instead).
  kNoRecording = 2,
  // The Windows program could not make its window.
  kStartFailed = 3,
  // A failure nothing expected ended the running Windows program.
  kUnexpectedFailure = 4,
};

inline int ExitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace quorvel
