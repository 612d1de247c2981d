// The passes over the step table between parsing and writing: step times
// become delays, and keyboard steps leave the table. Both take their number of
// rows from the time column.
#pragma once

#include <cstdint>

#include "step_list.h"
#include "step_table.h"

namespace quorvel {

// The number of rows of a list as a loop bound. Throws ConversionError when
// it does not fit, rather than dropping rows.
std::int32_t StepCount(const StepList& list);

// Every time but the first becomes the seconds since the step before; a step
// that comes earlier in the day than the one before it was recorded after
// midnight. The first row becomes "0".
void RunDelayPass(StepList& times);

// Removes from all three columns the rows whose action is exactly "键盘输入".
// The step after a removed one keeps the delay measured from it.
void RunKeyboardFilter(StepTable& steps);

}  // namespace quorvel
