// Writes synthetic Steps Recorder recordings that look like real ones: the
// MIME header, main.htm with the XML step block first, main.css, a slide
// page per step and then a base64 JPEG-like screenshot per step, all in
// UTF-8 with CR LF line ends, no byte-order mark at the start and no line
// end after the closing boundary.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvel::bench {

struct RecordingShape {
  std::int32_t steps = 10;
  // Raw bytes of each screenshot before base64 (the part is a third larger).
  std::uint64_t screenshot_bytes = 150'000;
  // When not 0, the screenshots are sized so that the whole file comes to
  // about this many bytes; screenshot_bytes is then ignored.
  std::uint64_t total_bytes = 0;
  std::uint64_t seed = 1;
  // The step block only: no step list, slide pages or screenshots, so that the
  // steps are as close together as a recording can hold them.
  bool dense = false;
};

struct RecordingStats {
  std::uint64_t bytes = 0;
  std::int32_t steps = 0;
  std::int32_t mouse_steps = 0;     // steps the macro keeps
  std::int32_t keyboard_steps = 0;  // "键盘输入"
  std::int32_t comment_steps = 0;   // no Pid, no action or cursor line
};

// Throws std::runtime_error when the file cannot be written.
RecordingStats WriteRecording(const std::filesystem::path& path, const RecordingShape& shape);

// Writes about `bytes` bytes of Chinese text (three-byte UTF-8 characters
// only) with no line end and no ASCII byte at all: the input on which a
// transcoder that cuts only after ASCII bytes, or a line reader that
// rescans, would go quadratic.
void WriteAsciiFreeLine(const std::filesystem::path& path, std::uint64_t bytes);

}  // namespace quorvel::bench
