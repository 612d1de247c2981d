// Code page 936 for the native build, through glibc's iconv ("CP936", which
// glibc knows as GBK). ASCII, by far the bulk of a recording, never reaches
// iconv: it is copied by tight loops, and only the runs of other characters
// between it are handed over.
#include "ansi_code_page.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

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

  // Converts [in, in + in_bytes) to `out`, which must have room for the
  // result; every input sequence the target cannot hold, or that is not
  // valid input, becomes `missing` in place of `step` input bytes.
  // Returns the end of the output.
  char* Convert(const char* in, std::size_t in_bytes, char* out, std::size_t out_room,
                std::string_view missing, std::size_t step) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in);
    while (in_bytes > 0) {
      if (iconv(descriptor_, &source, &in_bytes, &out, &out_room) != static_cast<std::size_t>(-1)) {
        break;
      }
      if ((errno != EILSEQ && errno != EINVAL) || out_room < missing.size()) {
        throw std::runtime_error("iconv failed");
      }
      std::memcpy(out, missing.data(), missing.size());
      out += missing.size();
      out_room -= missing.size();
      const std::size_t skip = in_bytes < step ? in_bytes : step;
      source += skip;
      in_bytes -= skip;
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t descriptor_;
};

Iconv& ToAnsiConverter() {
  thread_local Iconv converter(kAnsi, kUtf16);
  return converter;
}

Iconv& FromAnsiConverter() {
  thread_local Iconv converter(kUtf16, kAnsi);
  return converter;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  // Code page 936 needs at most two bytes for one code unit.
  std::string ansi(text.size() * 2, '\0');
  const char16_t* in = text.data();
  const std::size_t n = text.size();
  char* out = ansi.data();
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
    if (i == n) break;

    if (IsSurrogate(in[i])) {
      // Code page 936 holds nothing beyond U+FFFF; as on Windows, every
      // surrogate code unit, paired or not, becomes its own "?".
      *out++ = '?';
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && in[i] >= 0x80 && !IsSurrogate(in[i])) ++i;
    const std::size_t units = i - start;
    out = ToAnsiConverter().Convert(reinterpret_cast<const char*>(in + start), units * 2, out,
                                    units * 2, "?", 2);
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
    if (i == n) break;

    // A run of double-byte characters; a trail byte may lie in the ASCII
    // range, so the run goes on pair by pair.
    const std::size_t start = i;
    while (i < n && in[i] >= 0x80) i += (in[i] >= 0x81 && in[i] <= 0xFE && i + 1 < n) ? 2 : 1;
    const std::size_t run = i - start;
    static constexpr char16_t kQuestion = u'?';
    char* end = FromAnsiConverter().Convert(
        reinterpret_cast<const char*>(in + start), run, reinterpret_cast<char*>(out), run * 2,
        std::string_view(reinterpret_cast<const char*>(&kQuestion), sizeof kQuestion), 1);
    out = reinterpret_cast<char16_t*>(end);
  }

  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace quorvel
