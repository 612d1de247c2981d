// The exit status of Quorvel.exe, for scripts that run it on a recording.
#pragma once

namespace quorvel {

enum ExitStatus : int {
  // The recording named on the command line was converted, or the window was
  // closed by the user.
  kExitOk = 0,
  // The recording named on the command line was not converted: the
  // conversion failed, or the file had gone when it started.
  kExitNotConverted = 1,
  // Start-up failed before the window could be shown.
  kExitStartFailed = 2,
  // A failure nothing expected ended the running program.
  kExitUnexpectedFailure = 3,
};

}  // namespace quorvel
