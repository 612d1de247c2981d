#include "layout.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(MainWindowLayoutTest, CentresTheHintAndPutsTheLinkInTheCorner) {
  struct Case {
    TwipSize client, hint, link;
    TwipPoint hint_at, link_at;
  };
  const Case cases[] = {
      // The designed labels in the client area of a window of 3960 x 1200.
      {{3870, 650}, {2295, 300}, {420, 300}, {787.5, 175}, {3390, 290}},
      // Larger frames leave a smaller client area; halves are kept.
      {{3840, 615}, {2295, 300}, {420, 300}, {772.5, 157.5}, {3360, 255}},
      // A label wider than the client area stands partly outside it.
      {{2000, 300}, {2295, 300}, {420, 300}, {-147.5, 0}, {1520, -60}},
  };
  for (const Case& c : cases) {
    const MainWindowLayout layout = LayOutMainWindow(c.client, c.hint, c.link);
    EXPECT_EQ(layout.hint, c.hint_at);
    EXPECT_EQ(layout.link, c.link_at);
  }
}

TEST(TwipsAndPixelsTest, ConvertAtTheGivenDotsPerInch) {
  struct Case {
    double twips;
    int dpi;
    double pixels;
    int whole;
  };
  const Case cases[] = {
      {3960, 96, 264, 264},  {1200, 96, 80, 80},    {8235, 96, 549, 549},
      {11130, 96, 742, 742}, {787.5, 96, 52.5, 53}, {3960, 120, 330, 330},
      {3960, 144, 396, 396}, {175, 144, 17.5, 18},  {60, 96, 4, 4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_DOUBLE_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips) << c.pixels << " at " << c.dpi;
    EXPECT_EQ(WholePixels(c.twips, c.dpi), c.whole) << c.twips << " at " << c.dpi;
  }
}

TEST(TwipsAndPixelsTest, FontHeightFollowsTheDotsPerInch) {
  EXPECT_EQ(FontPixelHeight(10.5, 96), 14);
  EXPECT_EQ(FontPixelHeight(10.5, 120), 18);  // 17.5 rounds up
  EXPECT_EQ(FontPixelHeight(10.5, 144), 21);
}

}  // namespace
}  // namespace quorvel
