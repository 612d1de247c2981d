// The steps of a recording, as its data block lists them and as the macro
// file is made of them: columns that belong together by row number alone.
#pragma once

#include <cstdint>
#include <vector>

#include "step_list.h"

namespace quorvel {

// Each column is filled on its own, in the order its lines come in the
// recording, so a step without one of its lines puts the columns out of
// step; nothing puts them back.
struct RecordedSteps {
  // The step's macro lines (several joined by CR LF), or the recorder's own
  // description where it is not a known mouse description.
  StepList actions;
  // "MOV x,y": where the cursor was for the step.
  StepList cursor_lines;
  // The step's time, in seconds since midnight.
  std::vector<std::int32_t> times;
};

// The rows the macro file is made of, one per delay: the recorded steps with
// each time turned into the whole seconds since the step before, and the
// keyboard steps gone.
struct MacroSteps {
  StepList actions;
  StepList cursor_lines;
  std::vector<std::int64_t> delays;
};

}  // namespace quorvel
