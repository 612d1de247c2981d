// The recorder's data block, read one line at a time into the step table.
#pragma once

#include <string_view>

#include "step_list.h"

namespace quorvel {

// Adds what one line of the recording says to the step table: an action line
// to `actions`, a cursor line to `cursors`, a step time in seconds to `times`.
// Returns true when the line closes the data block ("</xml>"), after which no
// more lines are read.
bool ParseRecordingLine(std::u16string_view line, StepList& actions, StepList& cursors,
                        StepList& times);

// ParseRecordingLine for a line still in the ANSI code page, with the same
// result as parsing its decoded text; but a line without a marker is passed
// over and a step opening read without decoding more than its time.
bool ParseRecordingAnsiLine(std::string_view ansi_line, StepList& actions, StepList& cursors,
                            StepList& times);

}  // namespace quorvel
