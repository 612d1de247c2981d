// Well-formed UTF-8 to code page 936 in one step. Each character takes the
// bytes that decoding it and converting its UTF-16 code units would give: a
// character above U+FFFF is two code units the code page lacks, so two "?".
#include "direct_ansi.h"

#include <cstring>

#include "ascii_scan.h"
#include "cp936_tables.h"

namespace quorvel {

namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

void PutUnit(std::uint32_t unit, char*& out) {
  const std::uint16_t bytes = cp936::kEncode[unit];
  if (bytes == 0) {
    *out++ = '?';
  } else if (bytes < 0x100) {
    *out++ = static_cast<char>(bytes);
  } else {
    *out++ = static_cast<char>(bytes >> 8);
    *out++ = static_cast<char>(bytes & 0xFF);
  }
}

}  // namespace

std::size_t AppendWellFormedAsAnsi(const std::uint8_t* in, std::size_t n, std::string& ansi) {
  // No character takes more bytes in the code page than in UTF-8.
  const std::size_t old_size = ansi.size();
  ansi.resize(old_size + n);
  char* const begin = ansi.data() + old_size;
  char* out = begin;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = in[i];
    if (ascii::IsAscii(lead)) {
      const std::size_t ascii_end = ascii::AsciiRunEnd(in, i, n);
      std::memcpy(out, in + i, ascii_end - i);
      out += ascii_end - i;
      i = ascii_end;
      continue;
    }
    if (i + 1 >= n) break;
    const std::uint8_t second = in[i + 1];
    if (lead >= 0xE0 && lead <= 0xEF) {
      const std::uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;
      const std::uint8_t high = lead == 0xED ? 0x9F : 0xBF;
      if (i + 2 >= n || second < low || second > high || !IsContinuation(in[i + 2])) break;
      PutUnit((lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (in[i + 2] & 0x3Fu), out);
      i += 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (!IsContinuation(second)) break;
      PutUnit((lead & 0x1Fu) << 6 | (second & 0x3Fu), out);
      i += 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const std::uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
      const std::uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
      if (i + 3 >= n || second < low || second > high || !IsContinuation(in[i + 2]) ||
          !IsContinuation(in[i + 3])) {
        break;
      }
      // Both halves of the surrogate pair: neither is in the code page.
      *out++ = '?';
      *out++ = '?';
      i += 4;
    } else {
      break;
    }
  }
  ansi.resize(old_size + static_cast<std::size_t>(out - begin));
  return i;
}

}  // namespace quorvel
