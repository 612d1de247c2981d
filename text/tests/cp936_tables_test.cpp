// The native build's code page 936, through the public conversions.
//
// Against glibc's iconv, which defines it: every UTF-16 code unit one way
// and every single byte and byte pair the other way. This guards the
// generator, the tables' layout and the look-ups, not the code page itself,
// since the tables came from that iconv.
//
// Against Windows' own code page 936 (Wine's, an independent source), where
// the cross build's probe is there: wherever Windows has a character of its
// own for a code unit or a byte pair, the native build has the same, but for
// the private use area, which Windows maps to the code page's user-defined
// byte pairs and glibc leaves out. The characters Windows writes as
// look-alikes (best fit: "¦" as "|") are ones both lack.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ansi_code_page.h"
#include "iconv_converter.h"

#ifdef QUORVEL_CODE_PAGE_PROBE
#include <unistd.h>
#endif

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

#ifdef QUORVEL_CODE_PAGE_PROBE
std::vector<std::uint16_t> ReadNumbers(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint16_t> numbers(bytes.size() / 2);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return numbers;
}

bool IsPrivateUse(std::uint32_t code) { return code >= 0xE000 && code <= 0xF8FF; }

TEST(Cp936Tables, AgreeWithWindowsWhereverWindowsHasACharacterOfItsOwn) {
  if (std::getenv("WINEPREFIX") == nullptr) GTEST_SKIP() << "no Wine session (scripts/wine-session.sh)";
  const auto folder = std::filesystem::temp_directory_path() / ("quorvel-code-page-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string command = std::string(QUORVEL_WINE_RUN) + " " + QUORVEL_CODE_PAGE_PROBE + " Z:" +
                              folder.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<std::uint16_t> encode = ReadNumbers(folder / "encode.bin");
  const std::vector<std::uint16_t> decode = ReadNumbers(folder / "decode.bin");
  std::filesystem::remove_all(folder);
  ASSERT_EQ(encode.size(), 0x10000u);
  ASSERT_EQ(decode.size(), 0x10000u);

  int private_use = 0;
  for (std::uint32_t code = 0x80; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const auto unit = static_cast<char16_t>(code);
    const std::string native = ToAnsi(std::u16string_view(&unit, 1));
    std::string windows(1, '?');
    if (encode[code] >= 0x100) windows = {static_cast<char>(encode[code] >> 8), static_cast<char>(encode[code] & 0xFF)};
    if (encode[code] != 0 && encode[code] < 0x100) windows.assign(1, static_cast<char>(encode[code]));
    if (native != windows && native == "?" && IsPrivateUse(code)) {
      ++private_use;
      continue;
    }
    ASSERT_EQ(native, windows) << "U+" << std::hex << code;
  }
  for (std::uint32_t lead = 0x81; lead <= 0xFE; ++lead) {
    for (std::uint32_t trail = 0x40; trail <= 0xFE; ++trail) {
      const std::uint16_t windows = decode[lead << 8 | trail];
      const std::u16string native = FromAnsi(std::string{static_cast<char>(lead), static_cast<char>(trail)});
      if (windows == 0 || IsPrivateUse(windows)) {
        EXPECT_NE(native.size(), 1u) << "pair " << std::hex << lead << " " << trail;
      } else {
        ASSERT_EQ(native, std::u16string(1, static_cast<char16_t>(windows))) << "pair " << std::hex << lead << " " << trail;
      }
    }
  }
  // U+E000 to U+E864 and U+F8F5.
  EXPECT_EQ(private_use, 2150);
}
#endif

}  // namespace
}  // namespace quorvel
