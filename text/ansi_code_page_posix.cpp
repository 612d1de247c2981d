// Code page 936 for the native build, as glibc's iconv defines it ("CP936",
// which glibc knows as GBK). The build asks iconv for the whole code page
// once and compiles the answers in (cp936_tables.h), so the conversions are
// table look-ups from the first call on, with ASCII, by far the bulk of a
// recording, copied by tight loops.
#include "ansi_code_page.h"

#include <cstdint>
#include <string>

#include "ascii_scan.h"
#include "cp936_tables.h"

namespace quorvel {

std::string ToAnsi(std::u16string_view text) {
  // Code page 936 needs at most two bytes for one code unit.
  std::string ansi(text.size() * 2, '\0');
  const char16_t* in = text.data();
  const std::size_t n = text.size();
  char* out = ansi.data();
  std::size_t i = 0;

  while (i < n) {
    const std::size_t ascii_end = ascii::AsciiRunEnd(in, i, n);
    for (; i < ascii_end; ++i) *out++ = static_cast<char>(in[i]);
    while (i < n && in[i] >= 0x80) {
      // Surrogates have no entry: as on Windows, each half of a pair, and a
      // lone one, becomes its own "?".
      const std::uint16_t bytes = cp936::kEncode[in[i++]];
      if (bytes == 0) {
        *out++ = '?';
      } else if (bytes < 0x100) {
        *out++ = static_cast<char>(bytes);
      } else {
        *out++ = static_cast<char>(bytes >> 8);
        *out++ = static_cast<char>(bytes & 0xFF);
      }
    }
  }

  ansi.resize(static_cast<std::size_t>(out - ansi.data()));
  return ansi;
}

std::u16string FromAnsi(std::string_view bytes) {
  // One byte or a two-byte pair each give a single code unit.
  std::u16string text(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t n = bytes.size();
  char16_t* out = text.data();
  std::size_t i = 0;

  while (i < n) {
    const std::size_t ascii_end = ascii::AsciiRunEnd(in, i, n);
    for (; i < ascii_end; ++i) *out++ = in[i];
    // A trail byte may lie in the ASCII range, so this goes on pair by pair.
    while (i < n && !ascii::IsAscii(in[i])) {
      const char16_t pair =
          cp936::IsLeadByte(in[i]) && i + 1 < n ? cp936::kDecodePairs[static_cast<std::size_t>(in[i] << 8 | in[i + 1])]
                                                : u'\0';
      if (pair != u'\0') {
        *out++ = pair;
        i += 2;
        continue;
      }
      // A byte that begins no character of the code page stands for itself
      // as "?"; the byte after it is read afresh.
      const char16_t single = cp936::kDecodeSingles[in[i]];
      *out++ = single != u'\0' ? single : u'?';
      ++i;
    }
  }

  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace quorvel
