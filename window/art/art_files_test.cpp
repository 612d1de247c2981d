/*
 * Checks the shipped art files by reading their raw bytes and comparing header fields with fixed
 * expectations. The usage picture must be an uncompressed 24-bit bottom-up BMP of one exact size
 * with white corners. The program icon must list five square 32-bit images, each a PNG or a BMP
 * with doubled height. ReadArtFile loads a whole file from QUORVEL_ART_DIR, and the U16, U32 and
 * U32BigEndian helpers read its fields. The helpers use at(), so a field past the end of a short
 * file throws std::out_of_range instead of being read.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened yields an empty vector, which the size assertions then reject.
Bytes ReadArtFile(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_ART_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian: the byte at `at` is the low one, and `<<` binds tighter than `|`. For example,
// bytes 0x36 0x00 give 54.
std::uint32_t U16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8);
}

// Joins two little-endian halves. The file-size bytes 06 78 12 00 give 0x7806 | 0x0012 << 16 =
// 1210374.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// PNG stores its fields high byte first, unlike BMP and ICO.
std::uint32_t U32BigEndian(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b.at(at)) << 24 | static_cast<std::uint32_t>(b.at(at + 1)) << 16 |
         static_cast<std::uint32_t>(b.at(at + 2)) << 8 | b.at(at + 3);
}

constexpr std::uint32_t kWidth = 546;
constexpr std::uint32_t kHeight = 738;
constexpr std::size_t kRowBytes = 1640;  // 546 * 3 = 1638, padded to a multiple of 4
// The 54 bytes are the 14-byte file header plus the 40-byte info header, so the total is 54 + 1640
// * 738 = 1210374.
constexpr std::size_t kBmpBytes = 54 + kRowBytes * kHeight;

TEST(UsagePictureTest, IsAnUncompressedBottomUp24BitBmpOfTheExactSize) {
  const Bytes bmp = ReadArtFile("usage.bmp");
  ASSERT_EQ(bmp.size(), kBmpBytes);
  ASSERT_EQ(kBmpBytes, 1210374u);

  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), kBmpBytes);
  EXPECT_EQ(U32(bmp, 10), 54u);              // pixels right after the two headers
  EXPECT_EQ(U32(bmp, 14), 40u);              // BITMAPINFOHEADER, no colour-space header
  EXPECT_EQ(U32(bmp, 18), kWidth);
  EXPECT_EQ(U32(bmp, 22), kHeight);          // positive height: rows stored bottom-up
  EXPECT_EQ(U16(bmp, 26), 1u);               // planes
  EXPECT_EQ(U16(bmp, 28), 24u);              // bits per pixel
  EXPECT_EQ(U32(bmp, 30), 0u);               // BI_RGB
  EXPECT_EQ(U32(bmp, 46), 0u);               // no palette
}

TEST(UsagePictureTest, HasAWhiteGroundInEveryCorner) {
  const Bytes bmp = ReadArtFile("usage.bmp");
  ASSERT_EQ(bmp.size(), kBmpBytes);
  // Rows are stored bottom-up, so offset 54 is the bottom-left pixel and last_row is the start of
  // the top row. last_pixel, 3 * 545 = 1635, stays clear of the two padding bytes.
  const std::size_t last_row = 54 + kRowBytes * (kHeight - 1);
  const std::size_t last_pixel = 3 * (kWidth - 1);
  for (const std::size_t at : {std::size_t{54}, 54 + last_pixel, last_row, last_row + last_pixel}) {
    EXPECT_EQ(bmp[at], 0xFF) << "pixel at byte " << at;
    EXPECT_EQ(bmp[at + 1], 0xFF) << "pixel at byte " << at;
    EXPECT_EQ(bmp[at + 2], 0xFF) << "pixel at byte " << at;
  }
}

TEST(ProgramIconTest, HoldsExactlyTheFiveSizesAs32BitImages) {
  const Bytes ico = ReadArtFile("quorvel.ico");
  ASSERT_GE(ico.size(), 6u);
  ASSERT_EQ(U16(ico, 0), 0u);
  ASSERT_EQ(U16(ico, 2), 1u);  // an icon, not a cursor
  const std::uint32_t count = U16(ico, 4);
  ASSERT_EQ(count, 5u);

  std::multiset<std::uint32_t> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    // The 6-byte icon header is followed by 16-byte directory entries. A width or height byte of 0
    // stands for 256.
    const std::size_t entry = 6 + 16 * i;
    const std::uint32_t width = ico.at(entry) == 0 ? 256 : ico.at(entry);
    const std::uint32_t height = ico.at(entry + 1) == 0 ? 256 : ico.at(entry + 1);
    const std::uint32_t bytes = U32(ico, entry + 8);
    const std::uint32_t offset = U32(ico, entry + 12);
    SCOPED_TRACE("image of " + std::to_string(width) + " px");
    EXPECT_EQ(width, height);
    sizes.insert(width);
    // Widening to std::size_t keeps offset + bytes from wrapping before the comparison. Together
    // with the 40-byte minimum, this keeps every header read below inside the file.
    ASSERT_LE(std::size_t{offset} + bytes, ico.size());
    ASSERT_GE(bytes, 40u);

    if (ico[offset] == 0x89 && ico[offset + 1] == 'P' && ico[offset + 2] == 'N' && ico[offset + 3] == 'G') {
      // IHDR's width starts 16 bytes in: 8 signature bytes, then a 4-byte length and a 4-byte
      // chunk type.
      EXPECT_EQ(U32BigEndian(ico, offset + 16), width);   // IHDR width
      EXPECT_EQ(U32BigEndian(ico, offset + 20), height);  // IHDR height
      EXPECT_EQ(ico[offset + 24], 8);                      // 8 bits a sample
      EXPECT_EQ(ico[offset + 25], 6);                      // RGBA
    } else {
      EXPECT_EQ(U32(ico, offset), 40u);
      EXPECT_EQ(U32(ico, offset + 4), width);
      EXPECT_EQ(U32(ico, offset + 8), 2 * height);  // colour rows and mask rows
      EXPECT_EQ(U16(ico, offset + 14), 32u);
    }
  }
  // A multiset, so a repeated size or a missing one both fail.
  EXPECT_EQ(sizes, (std::multiset<std::uint32_t>{16, 24, 32, 48, 256}));
}

}  // namespace
