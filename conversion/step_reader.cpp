#include "step_reader.h"

#include <exception>
#include <new>
#include <utility>

#include "recording_parser.h"

namespace quorvel {

template <typename Reading>
void StepReader::Guarded(Reading reading) noexcept {
  try {
    reading();
  } catch (const std::bad_alloc&) {
    failure_.emplace(ConversionStep::kFindingMemory);
  } catch (const std::exception&) {
    // The system could not convert a line from the code page.
    failure_.emplace(ConversionStep::kDecodingRecording);
  }
}

void StepReader::Take(std::string_view text) noexcept {
  // The screenshots after the data block only go to Temp.txt.
  if (ended_ || failure_) return;
  Guarded([&] {
    lines_.Feed(text);
    while (!ended_) {
      const std::optional<std::string_view> line = lines_.NextLine();
      if (!line) break;
      ended_ = ParseRecordingAnsiLine(*line, steps_);
    }
  });
}

RecordedSteps StepReader::Finish() {
  if (!ended_ && !failure_) {
    // A last line without a line end.
    Guarded([&] {
      if (const std::optional<std::string_view> line = lines_.Finish()) ended_ = ParseRecordingAnsiLine(*line, steps_);
    });
  }
  if (failure_) throw *failure_;
  if (!ended_) throw ConversionError(ConversionStep::kReadingDataBlock);
  return std::move(steps_);
}

}  // namespace quorvel
