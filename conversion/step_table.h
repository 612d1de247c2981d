// What a conversion reads from a recording: one row per step, in three
// columns that the passes keep in step with each other.
#pragma once

#include "step_list.h"

namespace quorvel {

struct StepTable {
  // The step's macro lines: its description with every known mouse
  // description replaced (several lines joined by CR LF).
  StepList actions;
  // "MOV x,y": where the cursor was for the step.
  StepList cursor_lines;
  // The step's time as seconds of the day; after the delay pass, the whole
  // seconds since the step before ("0" for the first).
  StepList times;

  void Clear() {
    actions.Clear();
    cursor_lines.Clear();
    times.Clear();
  }
};

}  // namespace quorvel
