// The main window's layout in twips (1440 to the inch, 15 to a pixel at
// 96 dots per inch), and the conversions between twips and pixels.
//
// Positions are kept in twips as floating point and only turned into whole
// pixels when a window is placed, so the arithmetic never rounds.
#pragma once

namespace quorvel {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

struct TwipSize {
  double width = 0;
  double height = 0;
};

struct TwipPoint {
  double left = 0;
  double top = 0;
  bool operator==(const TwipPoint&) const = default;
};

// Where the drop hint and the help link stand in the main window's client area.
struct MainWindowLayout {
  TwipPoint hint;  // centred; the drop hint is drawn from here
  TwipPoint link;  // the help link, in the bottom right corner
};

// The outer size of the main window and the help link's distance from the
// client area's right and bottom edges.
inline constexpr TwipSize kMainWindowSize{3960.0, 1200.0};
inline constexpr double kLinkMargin = 60.0;

// The client area the help window asks for: 549 x 742 pixels at 96 dpi.
inline constexpr TwipSize kHelpClientSize{8235.0, 11130.0};

// The hint centred in the client area; the help link kLinkMargin from its
// right and bottom edges.
MainWindowLayout LayOutMainWindow(TwipSize client, TwipSize hint_label, TwipSize link_label);

double TwipsToPixels(double twips, int dots_per_inch);
double PixelsToTwips(double pixels, int dots_per_inch);

// The nearest whole pixel (halves round up), for placing windows.
int WholePixels(double twips, int dots_per_inch);

// The character height of a font of `points` points, in whole pixels.
int FontPixelHeight(double points, int dots_per_inch);

}  // namespace quorvel
