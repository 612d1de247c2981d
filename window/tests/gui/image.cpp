/*
 * Finds rectangles in captured screen pixels and saves captures as PNG files. BoundingBox and
 * ClientArea read an in-memory Image through Image::At. WritePng builds the whole file in a
 * string, with the pixels in one uncompressed zlib stream inside a single IDAT chunk, and then
 * writes it in one go.
 */
#include "image.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace quorvel::gui {

std::optional<Rect> BoundingBox(const Image& image, const Rect& region, const std::function<bool(Rgb)>& match) {
  // The box starts inverted (right left of left), so right < left after the scan means no pixel
  // matched; e.g. region {10, 20, 5, 5} starts with left 15 and right 9, and a single match at
  // (12, 22) gives {12, 22, 1, 1}.
  int left = region.Right();
  int top = region.Bottom();
  int right = region.x - 1;
  int bottom = region.y - 1;
  // The scan is clipped to the image, so any part of the region outside it is ignored.
  for (int y = std::max(region.y, 0); y < std::min(region.Bottom(), image.height); ++y) {
    for (int x = std::max(region.x, 0); x < std::min(region.Right(), image.width); ++x) {
      if (!match(image.At(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return std::nullopt;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

std::optional<Rect> ClientArea(const Image& window, Rgb background) {
  // Walks left along the middle row from the right edge to the first background pixel, then up and
  // down that column, then left along the lowest row found; the background strips along the
  // client's right and bottom edges are what let these runs span its full height and width.
  const int mid = window.height / 2;
  int right = window.width - 1;
  while (right >= 0 && window.At(right, mid) != background) --right;
  if (right < 0) return std::nullopt;
  int top = mid;
  while (top > 0 && window.At(right, top - 1) == background) --top;
  int bottom = mid;
  while (bottom + 1 < window.height && window.At(right, bottom + 1) == background) ++bottom;
  int left = right;
  while (left > 0 && window.At(left - 1, bottom) == background) --left;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

namespace {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  // The CRC-32 lookup table used by PNG chunks, built once on the first call.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (const char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the chunk type and data but not the length.
  std::string body(type);
  body += data;
  out += body;
  AppendBigEndian(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string out = "\x78\x01";
  std::size_t offset = 0;
  // An empty input still gets one final block of length 0.
  do {
    // A stored block holds at most 65535 bytes; its header is the final-block flag, then the
    // length and its ones' complement, both little-endian.
    const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
    const bool last = offset + length == raw.size();
    out.push_back(last ? '\x01' : '\x00');
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(raw.substr(offset, length));
    offset += length;
  } while (offset < raw.size());
  // Adler-32 of the uncompressed bytes, appended big-endian as the zlib trailer.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<std::uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  AppendBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header += std::string_view("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace

  std::string raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (static_cast<std::size_t>(image.width) * 3 + 1));
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with a filter byte, so raw holds height × (3 × width + 1) bytes; a 549 × 742
    // capture gives 1,222,816 bytes, which is 19 stored blocks.
    raw.push_back('\0');  // filter: none
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = image.At(x, y);
      raw.push_back(static_cast<char>(p.r));
      raw.push_back(static_cast<char>(p.g));
      raw.push_back(static_cast<char>(p.b));
    }
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", StoredZlib(raw));
  AppendChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Checked only after the write, so a failed open and a failed write both throw here.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace quorvel::gui
