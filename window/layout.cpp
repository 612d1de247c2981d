/*
 * Places the drop hint and the help link in twips and converts between twips and pixels; positions
 * stay fractional until WholePixels rounds them for placing a window.
 */
#include "layout.h"

#include <cmath>

namespace quorvel {

MainWindowLayout LayOutMainWindow(TwipSize client, TwipSize hint_label, TwipSize link_label) {
  MainWindowLayout layout;
  layout.hint.left = client.width / 2.0 - hint_label.width / 2.0;
  layout.hint.top = client.height / 2.0 - hint_label.height / 2.0;
  // Subtracting the label's own size puts its bottom right corner, not its top left, kLinkMargin
  // inside the client area.
  layout.link.left = client.width - link_label.width - kLinkMargin;
  layout.link.top = client.height - link_label.height - kLinkMargin;
  return layout;
}

double TwipsToPixels(double twips, int dots_per_inch) {
  return twips * dots_per_inch / kTwipsPerInch;
}

double PixelsToTwips(double pixels, int dots_per_inch) {
  return pixels * kTwipsPerInch / dots_per_inch;
}

int WholePixels(double twips, int dots_per_inch) {
  return static_cast<int>(std::floor(TwipsToPixels(twips, dots_per_inch) + 0.5));
}

int FontPixelHeight(double points, int dots_per_inch) {
  // At 96 dpi, 10.5 points is 210 twips, which is exactly 14 pixels.
  return WholePixels(points * kTwipsPerPoint, dots_per_inch);
}

}  // namespace quorvel
