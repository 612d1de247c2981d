// UTF-8 to UTF-16 through the system's own decoder, in one call over all the
// bytes, with room for two code units per byte.
#include <windows.h>

#include <climits>
#include <stdexcept>

#include "utf8_decoder.h"

namespace quorvel {

std::u16string DecodeUtf8(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > static_cast<std::size_t>(INT_MAX / 2)) throw std::length_error("too many bytes to decode");
  const int count = static_cast<int>(bytes.size());
  const int room = 2 * count;
  std::u16string text(static_cast<std::size_t>(room), u'\0');
  const int decoded = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes.data()), count,
                                          reinterpret_cast<wchar_t*>(text.data()), room);
  // With this much room the call cannot run short; a zero result is a real
  // failure, not an empty text.
  if (decoded <= 0) throw std::runtime_error("MultiByteToWideChar failed to decode UTF-8");
  text.resize(static_cast<std::size_t>(decoded));
  return text;
}

}  // namespace quorvel
