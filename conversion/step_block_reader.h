// Reads the recorder's data block into a step table from the ANSI text of
// Temp.txt as the transcoder writes it, so that Temp.txt need not be read
// back: the lines are cut as a reader of the finished file would cut them,
// and parsing stops at the end of the data block.
#pragma once

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "line_splitter.h"
#include "step_table.h"
#include "utf8_to_ansi.h"

namespace quorvel {

class StepBlockReader final : public TranscodeObserver {
 public:
  StepBlockReader() = default;
  StepBlockReader(const StepBlockReader&) = delete;
  StepBlockReader& operator=(const StepBlockReader&) = delete;

  void Written(std::string_view bytes) noexcept override;

  // Once the whole text has been written: parses a last line without a line
  // end, if the data block has not ended before it.
  void Finish() noexcept;

  // The rows read; the reader keeps none after.
  StepTable TakeSteps() { return std::move(steps_); }
  // Throws what parsing threw, if it did; reading stopped there.
  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }
  // Whether a line closed the data block.
  bool EndOfData() const { return end_of_data_; }

 private:
  bool Stopped() const { return end_of_data_ || failure_ != nullptr; }

  LineSplitter lines_;
  StepTable steps_;
  bool end_of_data_ = false;
  // Parsing throws only where memory runs out or the system cannot convert
  // a line; the transcoder must not see it, so it waits here.
  std::exception_ptr failure_;
};

}  // namespace quorvel
