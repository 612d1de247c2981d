// Well-formed UTF-8 to code page 936 in one step. Each character takes the
// bytes that decoding it and converting its UTF-16 code units would give: a
// character above U+FFFF is two code units the code page lacks, so two "?".
#include "direct_ansi.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ascii_scan.h"
#include "cp936_tables.h"

namespace quorvel {

namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

void PutUnit(std::uint32_t unit, char*& out) {
  const std::uint16_t bytes = cp936::kEncode[unit];
  if (bytes >= 0x100) {
    *out++ = static_cast<char>(bytes >> 8);
    *out++ = static_cast<char>(bytes & 0xFF);
  } else if (bytes != 0) {
    *out++ = static_cast<char>(bytes);
  } else {
    *out++ = '?';
  }
}

}  // namespace

std::size_t WriteWellFormedAsAnsi(const std::uint8_t* in, std::size_t n, char* const begin, std::size_t& written) {
  char* out = begin;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = in[i];
    if ((lead & 0xF0u) == 0xE0u && i + 2 < n) {
      // Three bytes, the form of every Chinese character. Both trail bytes
      // must be continuations; the narrower ranges after 0xE0 and 0xED
      // come down to the overlong forms (below U+0800) and the surrogates.
      const std::uint8_t second = in[i + 1];
      const std::uint8_t third = in[i + 2];
      const std::uint32_t unit = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
      const bool continued = ((second & 0xC0u) | (third & 0xC0u) >> 2) == (0x80u | 0x80u >> 2);
      if (!continued || unit < 0x800 || (unit & 0xF800u) == 0xD800u) break;
      PutUnit(unit, out);
      i += 3;
      continue;
    }
    if (ascii::IsAscii(lead)) {
#if defined(__SSE2__)
      // Sixteen bytes are copied at once and the output moves on by the
      // ASCII bytes among the first of them, so that the short ASCII runs
      // between characters cost no call; a longer run goes on by words and
      // one copy. No copy passes the room: the output lags the input.
      if (i + 16 <= n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (high == 0) {
          const std::size_t ascii_end = ascii::AsciiRunEnd(in, i + 16, n);
          std::memcpy(out + 16, in + i + 16, ascii_end - i - 16);
          out += ascii_end - i;
          i = ascii_end;
        } else {
          const auto ascii_bytes = static_cast<std::size_t>(std::countr_zero(high));
          out += ascii_bytes;
          i += ascii_bytes;
        }
        continue;
      }
#endif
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
  written = static_cast<std::size_t>(out - begin);
  return i;
}

}  // namespace quorvel
