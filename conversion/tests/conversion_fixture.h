// A conversion over an in-memory disk, with recordings in the recorder's
// layout and macro files spelled out line by line.
#pragma once

#include <gtest/gtest.h>

#include <vector>
#include <string>
#include <string_view>

#include "memory_files.h"

namespace quorvel::test {

inline constexpr std::u16string_view kRecordingPath = u"D:\\rec\\Recording.mht";
inline constexpr std::u16string_view kMacroPath = u"D:\\rec\\Recording.sd";

// One step of the data block as the recorder writes it (UTF-8). An empty
// action or cursor leaves its line out; an empty pid leaves " Pid=" out, as
// on a user-comment step.
std::string StepXml(std::string_view time, std::string_view action, std::string_view cursor,
                    std::string_view pid = "9584");

// A whole recording: MIME header without byte-order mark, the report page
// with the data block holding `steps`, then a screenshot part. Lines end in
// CR LF; the last line has none.
std::string Recording(std::string_view steps);

// The bytes of a macro file holding these lines: CR LF after each, CR CR LF
// after the last, in the ANSI code page.
std::string MacroFile(const std::vector<std::u16string_view>& lines);

class ConversionTest : public ::testing::Test {
 protected:
  // Converts the recording stored at `path`, which must succeed and leave
  // nothing behind, and returns the macro file's bytes.
  std::string Convert(const std::string& recording, std::u16string_view path = kRecordingPath);

  MemoryFiles files;
};

}  // namespace quorvel::test
