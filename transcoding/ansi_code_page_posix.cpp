// Code page 936 for the native build, as glibc's iconv defines it ("CP936",
// which glibc knows as GBK). iconv is asked once per process for the whole
// code page, in both directions, and the answers are kept as two tables; the
// conversions themselves are table look-ups, with ASCII, by far the bulk of a
// recording, copied by tight loops.
#include "ansi_code_page.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorvel {

namespace {

constexpr const char* kAnsi = "CP936";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Iconv {
 public:
  Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  ~Iconv() { iconv_close(descriptor_); }

  // Converts one whole character; returns the number of bytes written to
  // `out`, 0 when the target cannot hold it or the input is no character.
  std::size_t ConvertOne(const void* in, std::size_t in_bytes, void* out, std::size_t out_room) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* source = static_cast<char*>(const_cast<void*>(in));
    char* target = static_cast<char*>(out);
    std::size_t left = in_bytes;
    std::size_t room = out_room;
    if (iconv(descriptor_, &source, &left, &target, &room) == static_cast<std::size_t>(-1) || left != 0) {
      return 0;
    }
    // A stateless encoding: no shift sequence to flush.
    return out_room - room;
  }

 private:
  iconv_t descriptor_;
};

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// Every UTF-16 code unit's bytes in code page 936: a single byte below 0x100,
// a lead and a trail byte above it, 0 for a character the code page lacks.
struct EncodeTable {
  std::array<std::uint16_t, 0x10000> bytes{};

  EncodeTable() {
    Iconv converter(kAnsi, kUtf16);
    for (std::uint32_t code = 0x80; code <= 0xFFFF; ++code) {
      const auto unit = static_cast<char16_t>(code);
      if (IsSurrogate(unit)) continue;
      unsigned char out[4];
      const std::size_t length = converter.ConvertOne(&unit, sizeof unit, out, sizeof out);
      if (length == 1) bytes[code] = out[0];
      if (length == 2) bytes[code] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
    }
  }
};

// Every byte pair's character, indexed by lead byte and trail byte, and the
// single bytes above ASCII; 0 where code page 936 has no character.
struct DecodeTable {
  std::array<char16_t, 0x10000> pairs{};
  std::array<char16_t, 0x100> singles{};

  DecodeTable() {
    Iconv converter(kUtf16, kAnsi);
    for (std::uint32_t byte = 0x80; byte <= 0xFF; ++byte) {
      const auto in = static_cast<unsigned char>(byte);
      char16_t out[2];
      if (converter.ConvertOne(&in, 1, out, sizeof out) == sizeof(char16_t)) singles[byte] = out[0];
    }
    for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
      for (std::uint32_t trail = 0x40; trail <= 0xFE; ++trail) {
        const unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        char16_t out[2];
        if (converter.ConvertOne(in, 2, out, sizeof out) == sizeof(char16_t)) pairs[lead << 8 | trail] = out[0];
      }
    }
  }
};

const EncodeTable& Encoding() {
  static const auto table = std::make_unique<const EncodeTable>();
  return *table;
}

const DecodeTable& Decoding() {
  static const auto table = std::make_unique<const DecodeTable>();
  return *table;
}

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  // Code page 936 needs at most two bytes for one code unit.
  std::string ansi(text.size() * 2, '\0');
  const char16_t* in = text.data();
  const std::size_t n = text.size();
  char* out = ansi.data();
  const EncodeTable* table = nullptr;
  std::size_t i = 0;

  while (i < n) {
    while (i + 4 <= n) {
      std::uint64_t block;
      std::memcpy(&block, in + i, sizeof block);
      if ((block & 0xFF80FF80FF80FF80ULL) != 0) break;
      for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<char>(in[i + k]);
      out += 4;
      i += 4;
    }
    while (i < n && in[i] < 0x80) *out++ = static_cast<char>(in[i++]);
    while (i < n && in[i] >= 0x80) {
      if (table == nullptr) table = &Encoding();
      // Surrogates have no entry: as on Windows, each half of a pair, and a
      // lone one, becomes its own "?".
      const std::uint16_t bytes = table->bytes[in[i++]];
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
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  char16_t* out = text.data();
  const DecodeTable* table = nullptr;
  std::size_t i = 0;

  while (i < n) {
    while (i + 8 <= n) {
      std::uint64_t block;
      std::memcpy(&block, in + i, sizeof block);
      if ((block & 0x8080808080808080ULL) != 0) break;
      for (std::size_t k = 0; k < 8; ++k) out[k] = in[i + k];
      out += 8;
      i += 8;
    }
    while (i < n && in[i] < 0x80) *out++ = in[i++];
    // A trail byte may lie in the ASCII range, so this goes on pair by pair.
    while (i < n && in[i] >= 0x80) {
      if (table == nullptr) table = &Decoding();
      const char16_t pair = IsLeadByte(in[i]) && i + 1 < n ? table->pairs[static_cast<std::size_t>(in[i] << 8 | in[i + 1])] : u'\0';
      if (pair != u'\0') {
        *out++ = pair;
        i += 2;
        continue;
      }
      // A byte that begins no character of the code page stands for itself
      // as "?"; the byte after it is read afresh.
      const char16_t single = table->singles[in[i]];
      *out++ = single != u'\0' ? single : u'?';
      ++i;
    }
  }

  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace quorvel
