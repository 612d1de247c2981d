// The screen's pixel density, the program's fonts and text measurement.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "handles_win32.h"
#include "layout.h"

namespace quorvel {

struct Dpi {
  int x = 96;
  int y = 96;
};

// The logical dots per inch of the screen, horizontally and vertically.
Dpi ScreenDpi();

// "微软雅黑" 10.5 pt, regular weight, GB2312 character set; the font mapper
// substitutes a Chinese face where that one is missing.
Font CreateWindowFont(Dpi dpi, bool underlined);

// The size of one line of text in a font, in twips.
TwipSize TextSize(HFONT font, std::wstring_view text, Dpi dpi);

// A rectangle of `size` twips at (`left`, `top`) twips, in whole pixels.
RECT PixelRect(TwipPoint at, TwipSize size, Dpi dpi);

}  // namespace quorvel
