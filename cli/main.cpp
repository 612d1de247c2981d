// quorvel: converts the recording named by the arguments and ends, as the
// Windows program does with its command line, reporting on standard error.
//
//   quorvel D:/rec/Recording.mht   ->   D:/rec/Recording.sd
//
// Exit status: 0 when the macro file was written, 1 when the conversion
// failed, 2 when the arguments name no recording.

#include "command_line_run.h"

int main(int argc, char** argv) { return quorvel::RunCommandLine(quorvel::JoinedArguments(argc, argv)); }
