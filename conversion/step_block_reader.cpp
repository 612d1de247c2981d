/*
 * Passes the transcoder's bytes through a line splitter and parses each complete line until one
 * closes the data block. Finish parses a last line that has no line end. Both methods store any
 * exception in failure_, and after that, or after the end of the data, calls do nothing.
 */
#include "step_block_reader.h"

#include "recording_parser.h"

namespace quorvel {

void StepBlockReader::Written(std::string_view bytes) noexcept {
  // The screenshots after the data block are only written.
  if (Stopped()) return;
  try {
    // The splitter holds on to a partial line until later bytes complete it.
    lines_.Feed(bytes);
    while (!end_of_data_) {
      const std::optional<std::string_view> line = lines_.NextLine();
      if (!line) break;
      end_of_data_ = ParseRecordingAnsiLine(*line, steps_.actions, steps_.cursor_lines, steps_.times);
    }
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void StepBlockReader::Finish() noexcept {
  if (Stopped()) return;
  try {
    if (const std::optional<std::string_view> line = lines_.Finish()) {
      end_of_data_ = ParseRecordingAnsiLine(*line, steps_.actions, steps_.cursor_lines, steps_.times);
    }
  } catch (...) {
    failure_ = std::current_exception();
  }
}

}  // namespace quorvel
