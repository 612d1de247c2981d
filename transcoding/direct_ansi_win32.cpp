// The Windows program converts through the system only: nothing is taken
// here, and the caller decodes and converts every byte.
#include "direct_ansi.h"

namespace quorvel {

std::size_t WriteWellFormedAsAnsi(const std::uint8_t*, std::size_t, char*, std::size_t& written) {
  written = 0;
  return 0;
}

}  // namespace quorvel
