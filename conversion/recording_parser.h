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

// False when the line, still in the ANSI code page, can neither add to the
// step table nor close the data block, so that it need not be decoded. The
// markers are ASCII, and an ANSI code page writes ASCII characters as the
// same single bytes, so a line whose bytes lack them has none in its text.
bool MayHoldMarker(std::string_view ansi_line);

}  // namespace quorvel
