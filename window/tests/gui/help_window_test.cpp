// The help window: opened by the blue link, one at a time, closed on its own
// or with the main window, showing the usage picture pixel for pixel.
#include <gtest/gtest.h>

#include <thread>

#include "bmp_file.h"
#include "desktop_test.h"

namespace quorvel::gui {
namespace {

// 8235 x 11130 twips at 96 dots per inch.
constexpr int kClientWidth = 549;
constexpr int kClientHeight = 742;

class DesktopHelpWindow : public DesktopTest {
 protected:
  // Clicks the help link and waits for the help window.
  void OpenHelp() {
    int x = 0;
    int y = 0;
    ASSERT_NO_FATAL_FAILURE(FindHelpLink(x, y));
    desktop().Click(x, y);
    desktop().MovePointer(1200, 1000);
    help_ = desktop().WaitForWindow(kHelpTitle, kTimeout);
    ASSERT_NE(help_, None) << "no window titled " << kHelpTitle << " after a click on the link";
    const auto frame = desktop().Geometry(help_);
    ASSERT_TRUE(frame);
    help_frame_ = *frame;
    help_shot_ = desktop().CaptureSettled(help_frame_);
    const auto client = ClientArea(help_shot_, kWhite);
    ASSERT_TRUE(client);
    help_client_ = *client;
  }

  Window help_ = None;
  Rect help_frame_;
  Image help_shot_;
  Rect help_client_;  // within help_shot_
};

TEST_F(DesktopHelpWindow, OpensOnceAndOpensAgainAfterItWasClosed) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  EXPECT_EQ(help_client_.width, kClientWidth);
  EXPECT_EQ(help_client_.height, kClientHeight);
  const Rect first_frame = help_frame_;

  // A second click while it is open leaves one help window.
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  std::this_thread::sleep_for(kQuietPeriod);
  EXPECT_EQ(desktop().VisibleWindows(kHelpTitle).size(), 1u);

  desktop().Close(help_);
  EXPECT_TRUE(desktop().WaitUntilNoWindow(kHelpTitle, kTimeout));
  std::this_thread::sleep_for(kQuietPeriod);
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(desktop().VisibleWindows(kMainTitle).size(), 1u);

  // Opened again: at its start position, with the same size.
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  EXPECT_EQ(help_frame_, first_frame);
  EXPECT_EQ(help_client_.width, kClientWidth);
  EXPECT_EQ(help_client_.height, kClientHeight);
  EXPECT_EQ(desktop().VisibleWindows(kHelpTitle).size(), 1u);
}

TEST_F(DesktopHelpWindow, HasAFixedFrameTheProgramIconAndNoTaskBarButton) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  ProbedWindow help;
  ASSERT_NO_FATAL_FAILURE(ProbeOne(kHelpTitle, help));
  ProbedWindow main;
  ASSERT_NO_FATAL_FAILURE(ProbeOne(kMainTitle, main));
  EXPECT_TRUE(HasFixedFrameWithCloseButtonOnly(help));
  EXPECT_FALSE(help.HasTaskBarButton());
  // Owned by a window that never shows, not by the main window, which would
  // keep it in front of the main window.
  EXPECT_NE(help.owner, main.handle);
  EXPECT_FALSE(help.owner_visible);
  EXPECT_TRUE(ShowsProgramIcon(help_shot_));
}

TEST_F(DesktopHelpWindow, ShowsTheUsagePictureUncroppedAndUnscaled) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  WritePng(OutputFolder() / "help-window.png", help_shot_);
  const Image picture = ReadBmp24(QUORVEL_USAGE_BMP);
  ASSERT_EQ(picture.width, 546);
  ASSERT_EQ(picture.height, 738);
  ASSERT_EQ(help_client_.width, kClientWidth);
  ASSERT_EQ(help_client_.height, kClientHeight);

  // The picture at the client's top left corner, pixel for pixel.
  int mismatches = 0;
  std::string first;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (help_shot_.At(help_client_.x + x, help_client_.y + y) == picture.At(x, y)) continue;
      if (mismatches++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  EXPECT_EQ(mismatches, 0) << "pixels differ from the usage picture, the first at " << first;

  // The 3-pixel strip on the right and the 4-pixel strip at the bottom show
  // the window colour.
  const auto not_white = [](Rgb p) { return p != kWhite; };
  EXPECT_FALSE(BoundingBox(help_shot_, Rect{help_client_.x + picture.width, help_client_.y, 3, kClientHeight},
                           not_white));
  EXPECT_FALSE(BoundingBox(help_shot_, Rect{help_client_.x, help_client_.y + picture.height, kClientWidth, 4},
                           not_white));
}

TEST_F(DesktopHelpWindow, ADropWhileItIsOpenConvertsAndItStays) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  const auto recording = CopyRecording(folder() / "Recording.mht");
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({recording}));
  EXPECT_TRUE(FileBecomes(folder() / "Recording.sd", ExpectedMacro()));
  EXPECT_EQ(desktop().VisibleWindows(kHelpTitle).size(), 1u);
  EXPECT_TRUE(program_->Running());
}

TEST_F(DesktopHelpWindow, ClosingTheMainWindowEndsTheProgramAndTheHelpWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  ASSERT_NO_FATAL_FAILURE(OpenHelp());
  desktop().Close(main_);
  EXPECT_EQ(program_->WaitForExit(kTimeout), 0);
  EXPECT_TRUE(desktop().WaitUntilNoWindow(kHelpTitle, kTimeout));
  EXPECT_TRUE(desktop().VisibleWindows(kMainTitle).empty());
}

}  // namespace
}  // namespace quorvel::gui
