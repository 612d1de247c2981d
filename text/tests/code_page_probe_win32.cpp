// quorvel_code_page_probe.exe: Windows' own code page 936, written out for
// the native build's test of its tables, which run beside it under Wine.
//
//   quorvel_code_page_probe FOLDER
//     encode.bin   for each UTF-16 code unit 0000-FFFF, the bytes
//                  WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS) gives it,
//                  as a 16-bit number (a lead byte above the trail byte);
//                  0 where the code page has no character of its own for it
//     decode.bin   for each byte pair, lead above trail, the one code unit
//                  MultiByteToWideChar(936, MB_ERR_INVALID_CHARS) gives it;
//                  0 where the pair is none
//   All numbers little-endian.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteAll(const std::wstring& path, const std::vector<std::uint16_t>& values) {
  std::FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(values.data(), sizeof(std::uint16_t), values.size(), out) == values.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: quorvel_code_page_probe FOLDER\n", stderr);
    return 2;
  }
  constexpr UINT kCodePage = 936;
  std::vector<std::uint16_t> encode(0x10000, 0);
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<wchar_t>(code);
    char bytes[4] = {};
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &unit, 1, bytes, 4, nullptr, &lacking);
    if (lacking) continue;
    const auto byte = [&](int i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i])); };
    if (length == 1) encode[code] = byte(0);
    if (length == 2) encode[code] = static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
  }
  std::vector<std::uint16_t> decode(0x10000, 0);
  for (std::uint32_t pair = 0; pair <= 0xFFFF; ++pair) {
    const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    wchar_t units[4] = {};
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, 2, units, 4) == 1) {
      decode[pair] = static_cast<std::uint16_t>(units[0]);
    }
  }
  const std::wstring folder = argv[1];
  return WriteAll(folder + L"\\encode.bin", encode) && WriteAll(folder + L"\\decode.bin", decode) ? 0 : 1;
}
