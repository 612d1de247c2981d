// The compiled-in code page 936 tables against glibc's iconv itself, entry by
// entry, through the public conversions: every UTF-16 code unit one way and
// every single byte and byte pair the other way.
#include <gtest/gtest.h>
#include <iconv.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "ansi_code_page.h"

namespace quorvel {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  ~Iconv() {
    if (ok()) iconv_close(descriptor_);
  }
  bool ok() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or nothing when iconv refuses any of it.
  std::string Convert(std::string_view in) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    std::string out(16, '\0');
    char* source = const_cast<char*>(in.data());
    char* target = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    if (iconv(descriptor_, &source, &left, &target, &room) == static_cast<std::size_t>(-1) || left != 0) return {};
    out.resize(out.size() - room);
    return out;
  }

 private:
  iconv_t descriptor_;
};

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

std::string_view Bytes(const char16_t& unit) { return {reinterpret_cast<const char*>(&unit), sizeof unit}; }

TEST(Cp936Tables, EveryCodeUnitEncodesAsIconvSays) {
  Iconv iconv_encoder("CP936", kUtf16);
  ASSERT_TRUE(iconv_encoder.ok());
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    std::string expected = surrogate ? "" : iconv_encoder.Convert(Bytes(unit));
    if (expected.empty()) expected.assign(1, '?');  // what the code page lacks
    ASSERT_EQ(ToAnsi(std::u16string_view(&unit, 1)), expected) << "U+" << std::hex << code;
  }
}

TEST(Cp936Tables, EveryByteAndPairDecodesAsIconvSays) {
  Iconv iconv_decoder(kUtf16, "CP936");
  ASSERT_TRUE(iconv_decoder.ok());
  const auto decoded = [&](std::string_view bytes) {
    const std::string utf16 = iconv_decoder.Convert(bytes);
    std::u16string text(utf16.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) std::memcpy(&text[i], utf16.data() + 2 * i, 2);
    return text;
  };
  std::u16string singles[0x100];
  for (std::uint32_t byte = 0; byte <= 0xFF; ++byte) {
    const std::string in(1, static_cast<char>(byte));
    singles[byte] = decoded(in);
    if (singles[byte].size() != 1) singles[byte].assign(1, u'?');
    ASSERT_EQ(FromAnsi(in), singles[byte]) << "byte " << std::hex << byte;
  }
  for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
    for (std::uint32_t trail = 0; trail <= 0xFF; ++trail) {
      const std::string in{static_cast<char>(lead), static_cast<char>(trail)};
      std::u16string expected = decoded(in);
      // No pair: the lead stands for itself and the trail is read afresh.
      if (expected.size() != 1) expected = singles[lead] + singles[trail];
      ASSERT_EQ(FromAnsi(in), expected) << "pair " << std::hex << lead << " " << trail;
    }
  }
}

}  // namespace
}  // namespace quorvel
