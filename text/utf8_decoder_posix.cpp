// UTF-8 decoder of the native build. Ill-formed input becomes U+FFFD, one for
// every maximal subpart of an ill-formed sequence (the practice that Unicode
// recommends and that Windows 10's MultiByteToWideChar follows).
#include "utf8_decoder.h"

#include "ascii_scan.h"
#include "unicode_rules.h"

namespace quorvel {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

using utf8::IsContinuation;

}  // namespace

std::u16string DecodeUtf8(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* in = bytes.data();
  const std::size_t n = bytes.size();

  // No byte yields more than one code unit (four bytes give two), so n units
  // are enough room.
  std::u16string text(n, u'\0');
  char16_t* out = text.data();
  std::size_t i = 0;

  while (i < n) {
    if (ascii::IsAscii(in[i])) {
      const std::size_t ascii_end = ascii::AsciiRunEnd(in, i, n);
      for (; i < ascii_end; ++i) *out++ = in[i];
      continue;
    }

    const std::uint8_t lead = in[i];
    // Chinese text is mostly three-byte sequences whose second byte may take
    // any continuation value (leads other than E0 and ED).
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < n && IsContinuation(in[i + 1]) &&
        IsContinuation(in[i + 2])) {
      *out++ = static_cast<char16_t>((lead & 0x0Fu) << 12 | (in[i + 1] & 0x3Fu) << 6 | (in[i + 2] & 0x3Fu));
      i += 3;
      continue;
    }

    const utf8::Lead sequence = utf8::LeadOf(lead);
    if (sequence.length == 0) {
      *out++ = kReplacement;
      ++i;
      continue;
    }
    const std::size_t length = sequence.length;
    std::uint32_t code = utf8::LeadBits(lead, length);
    std::size_t taken = 1;
    while (taken < length && i + taken < n) {
      const std::uint8_t byte = in[i + taken];
      const bool fits = taken == 1 ? utf8::Continues(sequence, byte) : IsContinuation(byte);
      if (!fits) break;
      code = (code << 6) | (byte & 0x3Fu);
      ++taken;
    }
    i += taken;
    if (taken < length) {
      // A truncated or broken sequence: its well-formed start is one
      // maximal subpart, and the byte that broke it is looked at afresh.
      *out++ = kReplacement;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *out++ = static_cast<char16_t>(code);
    }
  }

  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace quorvel
