// The Windows program converts through the system only: nothing is taken
// here, and the caller decodes and converts every byte.
#include "direct_ansi.h"

namespace quorvel {

std::size_t AppendWellFormedAsAnsi(const std::uint8_t*, std::size_t, std::string&) { return 0; }

}  // namespace quorvel
