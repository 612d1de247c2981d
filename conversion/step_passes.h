// The two passes between reading the steps and writing the macro file. Both
// take their number of rows from the time column.
#pragma once

#include "step_table.h"

namespace quorvel {

// The delay pass: every time but the first becomes the whole seconds since
// the step before; a step that comes earlier in the day than the one before
// it was recorded after midnight. The first row's delay is 0.
MacroSteps WithDelays(RecordedSteps steps);

// The keyboard filter: the rows whose action is exactly "键盘输入" leave all
// three columns. The step after a removed one keeps the delay measured from
// it.
MacroSteps WithoutKeyboardSteps(MacroSteps steps);

}  // namespace quorvel
