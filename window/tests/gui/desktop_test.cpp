/*
 * Shared helpers and the DesktopTest fixture: reading, writing and copying example files, pixel
 * checks on screenshots, a style check on probed windows, and steps that start Quorvel.exe under
 * Wine and act on its windows. SetUp creates the Desktop and WindowProbe before any test body
 * runs. OpenMainWindow must come before DropOnMainWindow or FindHelpLink, which aim at the
 * main_client_ rectangle it records. Helpers that assert return void and stop early on failure, so
 * callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "desktop_test.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bmp_file.h"

namespace quorvel::gui {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string; FileBecomes tells that apart from an
  // empty file by checking existence.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path OutputFolder() { return QUORVEL_OUTPUT_DIR; }

std::filesystem::path CopyRecording(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  // With default copy options this throws if path already exists.
  std::filesystem::copy_file(std::filesystem::path(QUORVEL_EXAMPLES_DIR) / "Recording.mht", path);
  return path;
}

std::string ExpectedMacro() {
  return ReadBytes(std::filesystem::path(QUORVEL_EXAMPLES_DIR) / "Recording.expected.sd");
}

std::string CutRecording() {
  const std::string whole = ReadBytes(std::filesystem::path(QUORVEL_EXAMPLES_DIR) / "Recording.mht");
  // Inside the fourth step, before its closing tag.
  std::size_t at = 0;
  // Each search starts one past the previous match, so after four rounds at marks the fourth
  // closing tag, and the cut leaves that step open.
  for (int i = 0; i < 4; ++i) at = whole.find("</EachAction>", at + 1);
  if (at == std::string::npos) throw std::runtime_error("the example recording has fewer than four steps");
  return whole.substr(0, at);
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // Also catches an open that failed, such as a path that is a folder, since writing to an
  // unopened stream sets its fail bit.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

::testing::AssertionResult ShowsProgramIcon(const Image& frame) {
  constexpr int kSize = 16;
  // One opacity byte per icon pixel, row by row.
  const std::vector<std::uint8_t> opacity = ReadIconOpacity(QUORVEL_PROGRAM_ICON, kSize);
  // Where the icon is opaque the caption must be dark, where it is
  // transparent the caption's own light colour must show: the outline of the
  // icon, at one place near the caption's left end.
  const auto matches = [&](int left, int top) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const std::uint8_t alpha = opacity[static_cast<std::size_t>(y * kSize + x)];
        const Rgb p = frame.At(left + x, top + y);
        const int brightness = p.r + p.g + p.b;
        // Brightness is r+g+b, from 0 to 765; pixels with alpha 1 to 249 are not checked, so
        // anti-aliased edges may take any shade.
        if (alpha >= 250 && brightness > 180) return false;
        if (alpha == 0 && brightness < 300) return false;
      }
    }
    return true;
  };
  // The 16-pixel square is tried at every offset inside both the frame and its top-left 60×40
  // corner: tops 0 to 24 and lefts 0 to 44 on a large frame.
  for (int top = 0; top + kSize <= std::min(frame.height, 40); ++top) {
    for (int left = 0; left + kSize <= std::min(frame.width, 60); ++left) {
      if (matches(left, top)) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "the program's icon is not in the caption";
}

::testing::AssertionResult HasFixedFrameWithCloseButtonOnly(const ProbedWindow& window) {
  if ((window.style & (kWsCaption | kWsSysMenu)) != (kWsCaption | kWsSysMenu)) {
    return ::testing::AssertionFailure() << "no caption with a close button, style " << std::hex << window.style;
  }
  if (window.style & (kWsMinimizeBox | kWsMaximizeBox | kWsThickFrame)) {
    return ::testing::AssertionFailure() << "a minimise or maximise button or a sizing frame, style " << std::hex
                                         << window.style;
  }
  return ::testing::AssertionSuccess();
}

void DesktopTest::SetUp() {
  if (!std::getenv("DISPLAY") || !std::getenv("WINEPREFIX")) {
    GTEST_SKIP() << "needs the Wine session of scripts/wine-session.sh (DISPLAY and WINEPREFIX)";
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(QUORVEL_EXE_PATH)) << QUORVEL_EXE_PATH << " has not been built";
  ASSERT_TRUE(std::filesystem::is_regular_file(QUORVEL_WINDOW_PROBE_PATH))
      << QUORVEL_WINDOW_PROBE_PATH << " has not been built";
  desktop_.emplace();
  // The probe gets the scratch folder, so its files never appear in the folder_ name lists that
  // tests compare.
  probe_.emplace(QUORVEL_WINE_RUN, QUORVEL_WINDOW_PROBE_PATH, scratch_.Path());
  // Keep the pointer away from the windows under test: no hover effects or
  // tool tips in the screenshots.
  desktop_->MovePointer(1200, 1000);
}

std::unique_ptr<WineProgram> DesktopTest::Start(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& exe) {
  // Every started program is given the same log path in the output folder.
  return std::make_unique<WineProgram>(QUORVEL_WINE_RUN, exe.string(), arguments,
                                       (OutputFolder() / "wine-output.log").string());
}

std::filesystem::path DesktopTest::CopyProgram(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto exe = folder / "Quorvel.exe";
  std::filesystem::copy_file(QUORVEL_EXE_PATH, exe);
  return exe;
}

void DesktopTest::OpenMainWindow(const std::filesystem::path& exe) {
  program_ = Start({}, exe);
  main_ = desktop().WaitForWindow(kMainTitle, kStartTimeout);
  ASSERT_NE(main_, None) << "the main window did not appear";
  const auto frame = desktop().Geometry(main_);
  ASSERT_TRUE(frame);
  main_frame_ = *frame;
  // A window is mapped before it paints: on a loaded machine its frame can
  // stand unpainted for a while, and look settled meanwhile.
  std::optional<Rect> client;
  // Each attempt waits for a settled capture of the whole frame, up to its own 3 s, and looks for
  // a kWhite region; attempts repeat until kStartTimeout.
  PollUntil(
      [&] {
        client = ClientArea(desktop().CaptureSettled(main_frame_), kWhite);
        return client.has_value();
      },
      kStartTimeout);
  ASSERT_TRUE(client) << "no client area in the window colour";
  // ClientArea answers relative to the captured frame, so the frame origin is added: a frame at
  // (100, 50) with client at (8, 31) gives (108, 81).
  main_client_ = Rect{main_frame_.x + client->x, main_frame_.y + client->y, client->width, client->height};
}


::testing::AssertionResult DesktopTest::FileBecomes(const std::filesystem::path& path, const std::string& expected) {
  std::string actual;
  if (PollUntil(
          [&] {
            // The last read is kept so a failure can report its size.
            actual = ReadBytes(path);
            return actual == expected;
          },
          kTimeout)) {
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << path << " was not written";
  return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes, not the expected "
                                       << expected.size();
}

void DesktopTest::DropOnMainWindow(const std::vector<std::filesystem::path>& files) {
  // Integer halving picks the centre; an odd width rounds toward the left.
  const int x = main_client_.x + main_client_.width / 2;
  const int y = main_client_.y + main_client_.height / 2;
  ASSERT_EQ(DropFiles(files, x, y, kTimeout), DropResult::kDropped);
}

void DesktopTest::FindHelpLink(int& x, int& y) {
  const Image shot = desktop().CaptureSettled(main_client_);
  // Only pixels exactly equal to kPureBlue count; the box is relative to the shot and is shifted
  // by the client origin below.
  const auto link = BoundingBox(shot, Rect{0, 0, shot.width, shot.height}, [](Rgb p) { return p == kPureBlue; });
  ASSERT_TRUE(link) << "no blue help link on the main window";
  x = main_client_.x + link->x + link->width / 2;
  y = main_client_.y + link->y + link->height / 2;
}

void DesktopTest::ProbeOne(std::string_view title, ProbedWindow& window) {
  const std::vector<ProbedWindow> windows = probe().Windows(title);
  // On any other count the fatal failure returns before window is assigned, leaving it as the
  // caller had it.
  ASSERT_EQ(windows.size(), 1u) << "windows titled " << title;
  window = windows.front();
}

void DesktopTest::DismissErrorBox(const char* text) {
  const Window box = desktop().WaitForWindow(kErrorTitle, kTimeout);
  ASSERT_NE(box, None) << "no message box titled " << kErrorTitle;
  EXPECT_EQ(desktop().VisibleWindows(kErrorTitle).size(), 1u);

  ProbedWindow probed;
  ASSERT_NO_FATAL_FAILURE(ProbeOne(kErrorTitle, probed));
  std::vector<std::string> texts;
  std::vector<Rect> icons;
  int buttons = 0;
  for (const ProbedControl& control : probed.controls) {
    if (!control.Visible()) continue;
    // Buttons are counted before the static filter, since a button is not a static and would
    // otherwise be skipped.
    if (control.IsButton()) ++buttons;
    if (!control.IsStatic()) continue;
    // Icon statics give areas, other statics with text give texts, and empty ones are ignored.
    if ((control.style & kSsTypeMask) == kSsIcon) {
      icons.push_back(control.rect);
    } else if (!control.text.empty()) {
      texts.push_back(control.text);
    }
  }
  ASSERT_EQ(texts.size(), 1u) << "texts in the message box";
  if (text) {
    EXPECT_EQ(texts.front(), text);
  }
  EXPECT_EQ(buttons, 1) << "the box has more than an OK button";
  ASSERT_EQ(icons.size(), 1u) << "the box shows no icon";
  // The critical-stop icon is the red one: the others are yellow or blue.
  const Image icon = desktop().CaptureSettled(icons.front());
  WritePng(OutputFolder() / "error-box-icon.png", icon);
  const auto red = std::count_if(icon.pixels.begin(), icon.pixels.end(),
                                 [](Rgb p) { return p.r >= 160 && p.g <= 90 && p.b <= 90; });
  // At least a quarter of the pixels must be strongly red: a 32×32 icon of 1024 pixels needs 256.
  EXPECT_GE(red * 4, static_cast<long>(icon.pixels.size())) << "the icon is not the red critical-stop sign";

  // Return goes to whichever window has keyboard focus, so this relies on the box holding it.
  desktop().PressReturn();
  ASSERT_TRUE(desktop().WaitUntilNoWindow(kErrorTitle, kTimeout)) << "Return did not close the message box";
}

}  // namespace quorvel::gui
