/*
 * Reads the screen's logical DPI, builds the window fonts at that DPI, measures text into twips
 * and turns twip rectangles back into whole pixels; the DPI from ScreenDpi is what the other three
 * take, so sizes measured here and rectangles placed from them use the same scale.
 */
#include "screen_win32.h"

namespace quorvel {
namespace {

constexpr double kFontPoints = 10.5;
constexpr int kRegularWeight = 400;
constexpr BYTE kGb2312Charset = 134;

}  // namespace

Dpi ScreenDpi() {
  WindowDc screen(nullptr);
  return Dpi{GetDeviceCaps(screen.Get(), LOGPIXELSX), GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

Font CreateWindowFont(Dpi dpi, bool underlined) {
  // A negative height asks for the character height, as point sizes mean.
  HFONT font = CreateFontW(-FontPixelHeight(kFontPoints, dpi.y), 0, 0, 0, kRegularWeight, FALSE,
                           underlined ? TRUE : FALSE, FALSE, kGb2312Charset, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"微软雅黑");
  if (!font) ThrowLastError("CreateFontW");
  return Font(font);
}

TwipSize TextSize(HFONT font, std::wstring_view text, Dpi dpi) {
  WindowDc screen(nullptr);
  // GetTextExtentPoint32W measures in the font selected into the context, so the font is selected
  // before measuring.
  Selection selected(screen.Get(), font);
  SIZE size{};
  if (!GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size)) {
    ThrowLastError("GetTextExtentPoint32W");
  }
  return TwipSize{PixelsToTwips(size.cx, dpi.x), PixelsToTwips(size.cy, dpi.y)};
}

RECT PixelRect(TwipPoint at, TwipSize size, Dpi dpi) {
  const int left = WholePixels(at.left, dpi.x);
  const int top = WholePixels(at.top, dpi.y);
  // The width is rounded on its own, not the right edge: at 96 dpi a left of 112.5 twips (7.5 px)
  // becomes 8 and a width of 157.5 twips (10.5 px) becomes 11, so right is 19.
  return RECT{left, top, left + WholePixels(size.width, dpi.x), top + WholePixels(size.height, dpi.y)};
}

}  // namespace quorvel
