#include "text_writer.h"

#include <algorithm>

#include "ansi_code_page.h"
#include "unicode_rules.h"

namespace quorvel {

namespace {

// The text writer converts this many code units at a time, so that the whole
// text never exists twice in memory.
constexpr std::size_t kWriteChunk = 1024 * 1024;

}  // namespace

void WriteText(OutputFile& file, std::u16string_view text) {
  while (!text.empty()) {
    std::size_t length = std::min(text.size(), kWriteChunk);
    // Keep a surrogate pair in one piece.
    if (length < text.size() && utf16::IsHighSurrogate(text[length - 1])) ++length;
    file.Write(ToAnsi(text.substr(0, length)));
    text.remove_prefix(length);
  }
  file.Write("\r\n");
}

}  // namespace quorvel
