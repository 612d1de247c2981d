/*
 * Parses two picture formats for the GUI tests: a 24-bit BMP into top-down RGB pixels, and one
 * 32-bit image of an .ico file into its alpha bytes. Both read the whole file into a string, pull
 * little-endian fields out with Little, check lengths before reading pixels and throw
 * std::runtime_error naming the path.
 */
#include "bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quorvel::gui {
namespace {

// Builds the value from the last byte down, so the first byte is least significant: bytes 0x36
// 0x00 give 54.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

Image ReadBmp24(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) throw fail("not a BMP file");
  const std::uint32_t pixel_offset = Little(bytes, 10, 4);
  const auto width = static_cast<std::int32_t>(Little(bytes, 18, 4));
  const auto height = static_cast<std::int32_t>(Little(bytes, 22, 4));
  // Header size 40, 24 bits per pixel at offset 28, and compression 0 at offset 30.
  if (Little(bytes, 14, 4) != 40 || Little(bytes, 28, 2) != 24 || Little(bytes, 30, 4) != 0) {
    throw fail("not an uncompressed 24-bit BMP");
  }
  if (width <= 0 || height <= 0) throw fail("not a bottom-up BMP");
  // Rows pad to a multiple of four bytes: a width of 5 needs 15 bytes and is stored in 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (bytes.size() < pixel_offset + stride * static_cast<std::size_t>(height)) throw fail("truncated");

  Image image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Stored rows run bottom-up, so output row y reads stored row height - 1 - y.
    const std::size_t row = pixel_offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;
      // Each pixel is stored blue, green, red, so the third byte goes first.
      image.pixels.push_back(Rgb{static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
                                 static_cast<std::uint8_t>(bytes[at])});
    }
  }
  return image;
}

std::vector<std::uint8_t> ReadIconOpacity(const std::filesystem::path& path, int size) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
  if (bytes.size() < 6 || Little(bytes, 0, 2) != 0 || Little(bytes, 2, 2) != 1) throw fail("not an icon file");
  const std::uint32_t count = Little(bytes, 4, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    if (bytes.size() < entry + 16) throw fail("truncated");
    // Skips entries whose width byte is not `size` or whose bit count is not 32.
    if (Little(bytes, entry, 1) != static_cast<std::uint32_t>(size) || Little(bytes, entry + 6, 2) != 32) continue;
    const std::size_t image = Little(bytes, entry + 12, 4);
    const std::size_t side = static_cast<std::size_t>(size);
    // A BITMAPINFOHEADER, then bottom-up BGRA rows, then the AND mask.
    if (bytes.size() < image + 40 + side * side * 4 || Little(bytes, image, 4) != 40) throw fail("not a BMP image");
    std::vector<std::uint8_t> opacity(side * side);
    for (std::size_t y = 0; y < side; ++y) {
      for (std::size_t x = 0; x < side; ++x) {
        // Byte 3 of each BGRA pixel is its alpha; rows flip as in ReadBmp24.
        opacity[y * side + x] = static_cast<std::uint8_t>(bytes[image + 40 + ((side - 1 - y) * side + x) * 4 + 3]);
      }
    }
    return opacity;
  }
  // Reached when no entry matches, also for a file with no entries.
  throw fail("no 32-bit image of that size");
}

}  // namespace quorvel::gui
