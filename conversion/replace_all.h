// Replacement of every occurrence of a text, left to right and without
// overlaps, comparing UTF-16 code units exactly.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement);

}  // namespace quorvel
