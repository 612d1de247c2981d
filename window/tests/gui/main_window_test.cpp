// The main window as the user sees it: caption, size, the drop hint in the
// middle, the blue help link in the bottom right corner; and closing it.
#include <gtest/gtest.h>

#include "desktop_test.h"

namespace quorvel::gui {
namespace {

// 3960 x 1200 twips at the 96 dots per inch of the test prefix.
constexpr int kOuterWidth = 3960 * 96 / 1440;
constexpr int kOuterHeight = 1200 * 96 / 1440;
// The help link stands 60 twips (4 pixels) from the client's right and bottom.
constexpr int kLinkMargin = 60 * 96 / 1440;

using DesktopMainWindow = DesktopTest;

TEST_F(DesktopMainWindow, ShowsTheHintCentredAndTheHelpLinkBottomRight) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  EXPECT_EQ(desktop().VisibleWindows(kMainTitle).size(), 1u);
  EXPECT_EQ(main_frame_.width, kOuterWidth);
  EXPECT_EQ(main_frame_.height, kOuterHeight);

  const Image shot = desktop().CaptureSettled(main_frame_);
  WritePng(OutputFolder() / "main-window.png", shot);
  const Rect client{main_client_.x - main_frame_.x, main_client_.y - main_frame_.y, main_client_.width,
                    main_client_.height};

  // The link's underline runs the full width of its label, so the blue
  // pixels end where the label does.
  const auto link = BoundingBox(shot, client, [](Rgb p) { return p == kPureBlue; });
  ASSERT_TRUE(link) << "no pure blue help link";
  EXPECT_NEAR(client.Right() - link->Right(), kLinkMargin, 1);
  EXPECT_GE(client.Bottom() - link->Bottom(), kLinkMargin);
  EXPECT_LE(client.Bottom() - link->Bottom(), kLinkMargin + 6);
  EXPECT_GE(link->width, 20);

  // The hint: every other non-background pixel, left of the link. Its ink
  // sits in the middle of the client area; the full stop at its end leaves
  // blank space on the right, hence the looser horizontal tolerance.
  const Rect left_of_link{client.x, client.y, link->x - 3 - client.x, client.height};
  const auto hint = BoundingBox(shot, left_of_link, [](Rgb p) { return p != kWhite; });
  ASSERT_TRUE(hint) << "no drop hint drawn";
  EXPECT_GE(hint->width, 100);
  EXPECT_GE(hint->height, 8);
  EXPECT_NEAR(hint->x + hint->width / 2.0, client.x + client.width / 2.0, 8.0);
  EXPECT_NEAR(hint->y + hint->height / 2.0, client.y + client.height / 2.0, 4.0);
  const auto dark = BoundingBox(shot, *hint, [](Rgb p) { return p.r < 64 && p.g < 64 && p.b < 64; });
  EXPECT_TRUE(dark) << "the hint is not drawn in the dark window text colour";

  // Drawn persistently: after being covered and uncovered the window shows
  // the same pixels again.
  desktop().CoverAndUncover(main_frame_);
  EXPECT_TRUE(PollUntil([&] { return desktop().Capture(main_frame_) == shot; }, kTimeout))
      << "the window did not repaint the same picture after it was uncovered";
}

TEST_F(DesktopMainWindow, HasAFixedFrameTheProgramIconAndATaskBarButton) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ProbedWindow main;
  ASSERT_NO_FATAL_FAILURE(ProbeOne(kMainTitle, main));
  EXPECT_TRUE(HasFixedFrameWithCloseButtonOnly(main));
  EXPECT_TRUE(main.HasTaskBarButton());
  EXPECT_TRUE(ShowsProgramIcon(desktop().CaptureSettled(main_frame_)));
}

TEST_F(DesktopMainWindow, ClosingItEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  desktop().Close(main_);
  EXPECT_EQ(program_->WaitForExit(kTimeout), 0);
  EXPECT_TRUE(desktop().VisibleWindows(kMainTitle).empty());
}

}  // namespace
}  // namespace quorvel::gui
