// Screen pixels as the tests look at them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace quorvel::gui {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kPureBlue{0, 0, 255};

// A rectangle; right and bottom are one past its last pixel.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top

  Rgb At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  friend bool operator==(const Image&, const Image&) = default;
};

// The smallest rectangle inside `region` holding every pixel that `match`
// accepts; nothing when none does.
std::optional<Rect> BoundingBox(const Image& image, const Rect& region, const std::function<bool(Rgb)>& match);

// The client area of a window whose frame Wine draws itself, found from the
// pixels: the area of `background` pixels that reaches into the frame's
// right edge halfway down the window and spreads up, down and left from
// there until the frame. Needs a background-coloured strip along the
// client's right and bottom edges, which both of Quorvel's windows have.
std::optional<Rect> ClientArea(const Image& window, Rgb background);

// Writes an uncompressed 8-bit RGB PNG, for a person to look at.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace quorvel::gui
