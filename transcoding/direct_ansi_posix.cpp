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
#include "unicode_rules.h"

namespace quorvel {

namespace {

using utf8::IsContinuation;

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
    // Any other sequence, whole and well-formed, or the decoder's turn.
    const utf8::Lead sequence = utf8::LeadOf(lead);
    if (sequence.length == 0 || i + sequence.length > n || !utf8::Continues(sequence, in[i + 1])) break;
    std::uint32_t code = utf8::LeadBits(lead, sequence.length) << 6 | (in[i + 1] & 0x3Fu);
    std::size_t taken = 2;
    for (; taken < sequence.length && IsContinuation(in[i + taken]); ++taken) code = code << 6 | (in[i + taken] & 0x3Fu);
    if (taken < sequence.length) break;
    if (code >= 0x10000) {
      // Both halves of the surrogate pair: neither is in the code page.
      *out++ = '?';
      *out++ = '?';
    } else {
      PutUnit(code, out);
    }
    i += sequence.length;
  }
  written = static_cast<std::size_t>(out - begin);
  return i;
}

}  // namespace quorvel
