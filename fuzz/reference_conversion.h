// The conversion of a recording's bytes to its macro file's bytes written
// the plain way, straight from its rules, for the fuzzer to hold the
// program's conversion against: the whole text decoded at once, every line
// decoded whole, every replacement over the whole line, every pass a plain
// loop. Slow, and meant to be obviously right.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::fuzzing {

// The macro file's bytes; nothing where the conversion must fail: an empty
// recording, a data block without its end, or no mouse steps.
std::optional<std::string> ReferenceMacroFile(std::string_view recording);

}  // namespace quorvel::fuzzing
