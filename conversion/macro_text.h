// The macro file's text, made from the step table.
#pragma once

#include <string>

#include "step_list.h"

namespace quorvel {

// One step per row of `delays`: a wait when it is not the first and its delay
// is not 0, the cursor line when the cursor moved since the row before, then
// its action lines; CR LF after each line, but only CR after the last, since
// the text writer adds its own CR LF. Empty for an empty table. Throws
// ConversionError when the table holds more rows than a step count can.
std::u16string MacroText(const StepList& actions, const StepList& cursors, const StepList& delays);

}  // namespace quorvel
