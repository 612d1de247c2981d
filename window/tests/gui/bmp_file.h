// Reads the pictures that Quorvel embeds: the uncompressed 24-bit BMP and
// the images of the program's icon.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "image.h"

namespace quorvel::gui {

// Throws std::runtime_error for anything but a BITMAPINFOHEADER, 24-bit,
// uncompressed, bottom-up BMP whose rows are padded to four bytes.
Image ReadBmp24(const std::filesystem::path& path);

// The opacity (0 to 255) of each pixel of the `size` x `size` image in an
// .ico file, row by row from the top: the program's icon is black on a
// transparent ground, so its opacity is its whole shape. Throws
// std::runtime_error when the file has no 32-bit BMP image of that size.
std::vector<std::uint8_t> ReadIconOpacity(const std::filesystem::path& path, int size);

}  // namespace quorvel::gui
