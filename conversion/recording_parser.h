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

}  // namespace quorvel
