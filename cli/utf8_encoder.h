// UTF-16 text as UTF-8 bytes for the terminal. A lone surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::string EncodeUtf8(std::u16string_view text);

}  // namespace quorvel
