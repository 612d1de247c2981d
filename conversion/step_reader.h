// Reads the recorder's data block into the recorded steps from the
// recording's text in the ANSI code page, as the transcoder writes it to
// Temp.txt: the lines are cut as a reader of the finished file would cut
// them, and reading stops at the line that ends the block.
#pragma once

#include <optional>
#include <string_view>

#include "conversion_error.h"
#include "line_splitter.h"
#include "step_table.h"
#include "utf8_to_ansi.h"

namespace quorvel {

class StepReader final : public TextSink {
 public:
  StepReader() = default;
  StepReader(const StepReader&) = delete;
  StepReader& operator=(const StepReader&) = delete;

  void Take(std::string_view text) noexcept override;

  // Once the whole text has been taken: the steps. Throws ConversionError
  // when reading them failed (memory ran out), or when the data block has
  // no end (a recording cut short: a macro of its first steps, the last
  // perhaps without its cursor line, would be wrong).
  RecordedSteps Finish();

 private:
  // Runs a part of the reading. A failure stops the reading and waits for
  // Finish: the transcoder goes on writing Temp.txt, and its own failures
  // come first.
  template <typename Reading>
  void Guarded(Reading reading) noexcept;

  LineSplitter lines_;
  RecordedSteps steps_;
  bool ended_ = false;
  std::optional<ConversionError> failure_;
};

}  // namespace quorvel
