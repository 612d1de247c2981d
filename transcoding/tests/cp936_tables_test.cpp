// The compiled-in code page 936 tables against glibc's iconv itself, entry by
// entry, through the public conversions: every UTF-16 code unit one way and
// every single byte and byte pair the other way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ansi_code_page.h"
#include "iconv_converter.h"

namespace quorvel {
namespace {

std::string_view Bytes(const char16_t& unit) { return {reinterpret_cast<const char*>(&unit), sizeof unit}; }

TEST(Cp936Tables, EveryCodeUnitEncodesAsIconvSays) {
  IconvConverter iconv_encoder("CP936", kIconvUtf16);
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
  IconvConverter iconv_decoder(kIconvUtf16, "CP936");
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
