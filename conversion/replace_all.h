// Replacement of every occurrence of a text, left to right and without
// overlaps, comparing UTF-16 code units exactly.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement);

// ReplaceAll on `text` itself: a replacement no longer than what it replaces
// is made in place, without allocating.
void ReplaceAllIn(std::u16string& text, std::u16string_view find, std::u16string_view replacement);

}  // namespace quorvel
