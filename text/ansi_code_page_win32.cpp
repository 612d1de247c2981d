// The system ANSI code page of the Windows program (CP_ACP), with Windows'
// own default character for what the code page cannot hold.
#include <windows.h>

#include <climits>
#include <stdexcept>

#include "ansi_code_page.h"

namespace quorvel {

namespace {

// The Windows conversion calls take int counts. A limit of half INT_MAX keeps an output of up to
// two bytes per input unit within int range.
int Count(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX / 2)) throw std::length_error("text too long to convert");
  return static_cast<int>(size);
}

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  // Returns at once, because a zero result from the calls below counts as failure.
  if (text.empty()) return {};
  const int units = Count(text.size());
  // Relies on wchar_t being 16 bits on Windows.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  // The first call, with no buffer, asks for the byte count. The second call writes into a buffer
  // of that size, and the resize keeps only what it wrote. Flags 0 and no default character let
  // unmappable text become the system default character.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) throw std::runtime_error("WideCharToMultiByte failed");
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, units, ansi.data(), bytes, nullptr, nullptr);
  if (written <= 0) throw std::runtime_error("WideCharToMultiByte failed");
  ansi.resize(static_cast<std::size_t>(written));
  return ansi;
}

std::u16string FromAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int count = Count(bytes.size());
  // The same two passes: the unit count first, then the conversion.
  const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
  if (units <= 0) throw std::runtime_error("MultiByteToWideChar failed");
  std::u16string text(static_cast<std::size_t>(units), u'\0');
  const int written =
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, reinterpret_cast<wchar_t*>(text.data()), units);
  if (written <= 0) throw std::runtime_error("MultiByteToWideChar failed");
  text.resize(static_cast<std::size_t>(written));
  return text;
}

}  // namespace quorvel
