// The macro file's text, made from its steps.
#pragma once

#include <string>

#include "step_table.h"

namespace quorvel {

// One step per delay: a wait when it is not the first and its delay is not
// 0 ("HLD " and the delay followed by "000": milliseconds), the cursor line
// when the cursor moved since the row before, then its action lines. CR LF
// ends each line but the last, which keeps only its CR: the text writer adds
// a CR LF, and the file ends in CR CR LF. That ending is deliberate: it is
// the macro format as the tool has always written it, byte for byte, which
// stored macro files and the players that run them rely on. Empty for no
// steps.
std::u16string MacroText(const MacroSteps& steps);

}  // namespace quorvel
