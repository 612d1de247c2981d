// UTF-16 text as UTF-8: for the terminal and for POSIX file names.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// True when the text holds a surrogate code unit without its partner.
bool HasLoneSurrogate(std::u16string_view text);

}  // namespace quorvel
