// Reads the uncompressed 24-bit BMP files that Quorvel embeds.
#pragma once

#include <filesystem>

#include "image.h"

namespace quorvel::gui {

// Throws std::runtime_error for anything but a BITMAPINFOHEADER, 24-bit,
// uncompressed, bottom-up BMP whose rows are padded to four bytes.
Image ReadBmp24(const std::filesystem::path& path);

}  // namespace quorvel::gui
