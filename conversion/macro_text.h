// The macro file's text, made from the step table.
#pragma once

#include <string>

#include "step_table.h"

namespace quorvel {

// One step per row of the time column, which holds delays by now: a wait
// when it is not the first and its delay is not 0, the cursor line when the
// cursor moved since the row before, then its action lines. CR LF follows
// each line but the last, which keeps only its CR, since the text writer
// adds its own CR LF. Empty for an empty table. Throws ConversionError when
// the table holds more rows than a step count can.
std::u16string MacroText(const StepTable& steps);

}  // namespace quorvel
