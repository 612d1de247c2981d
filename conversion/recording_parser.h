// The recorder's data block, read one line at a time into the recorded steps.
#pragma once

#include <string_view>

#include "step_table.h"

namespace quorvel {

// Adds what one line of the recording says to the steps: an action line to
// the actions, a cursor line to the cursor lines, a step's time to the
// times. Returns true when the line closes the data block ("</xml>"), after
// which no more lines are read.
bool ParseRecordingLine(std::u16string_view line, RecordedSteps& steps);

// ParseRecordingLine for a line still in the ANSI code page, with the same
// result as parsing its decoded text; but a line without a marker is passed
// over and a step opening read without decoding more than its time.
bool ParseRecordingAnsiLine(std::string_view ansi_line, RecordedSteps& steps);

}  // namespace quorvel
