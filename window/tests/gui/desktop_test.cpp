#include "desktop_test.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quorvel::gui {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string WindowsPath(const std::filesystem::path& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  for (char& ch : windows) {
    if (ch == '/') ch = '\\';
  }
  return windows;
}

std::filesystem::path OutputFolder() { return QUORVEL_OUTPUT_DIR; }

std::filesystem::path CopyRecording(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::copy_file(std::filesystem::path(QUORVEL_EXAMPLES_DIR) / "Recording.mht", path);
  return path;
}

std::string ExpectedMacro() {
  return ReadBytes(std::filesystem::path(QUORVEL_EXAMPLES_DIR) / "Recording.expected.sd");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-gui-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::Names() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
  return names;
}

void DesktopTest::SetUp() {
  if (!std::getenv("DISPLAY") || !std::getenv("WINEPREFIX")) {
    GTEST_SKIP() << "needs the Wine session of scripts/wine-session.sh (DISPLAY and WINEPREFIX)";
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(QUORVEL_EXE_PATH)) << QUORVEL_EXE_PATH << " has not been built";
  desktop_.emplace();
  // Keep the pointer away from the windows under test: no hover effects or
  // tool tips in the screenshots.
  desktop_->MovePointer(1200, 1000);
}

std::unique_ptr<WineProgram> DesktopTest::Start(const std::vector<std::string>& arguments) {
  return std::make_unique<WineProgram>(QUORVEL_WINE_RUN, QUORVEL_EXE_PATH, arguments,
                                       (OutputFolder() / "wine-output.log").string());
}

void DesktopTest::OpenMainWindow() {
  program_ = Start();
  main_ = desktop().WaitForWindow(kMainTitle, kStartTimeout);
  ASSERT_NE(main_, None) << "the main window did not appear";
  const auto frame = desktop().Geometry(main_);
  ASSERT_TRUE(frame);
  main_frame_ = *frame;
  const Image shot = desktop().CaptureSettled(main_frame_);
  const auto client = ClientArea(shot, kWhite);
  ASSERT_TRUE(client) << "no client area in the window colour";
  main_client_ = Rect{main_frame_.x + client->x, main_frame_.y + client->y, client->width, client->height};
}


::testing::AssertionResult DesktopTest::FileBecomes(const std::filesystem::path& path, const std::string& expected) {
  std::string actual;
  if (PollUntil(
          [&] {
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
  const int x = main_client_.x + main_client_.width / 2;
  const int y = main_client_.y + main_client_.height / 2;
  ASSERT_EQ(DropFiles(files, x, y, kTimeout), DropResult::kDropped);
}

void DesktopTest::FindHelpLink(int& x, int& y) {
  const Image shot = desktop().CaptureSettled(main_client_);
  const auto link = BoundingBox(shot, Rect{0, 0, shot.width, shot.height}, [](Rgb p) { return p == kPureBlue; });
  ASSERT_TRUE(link) << "no blue help link on the main window";
  x = main_client_.x + link->x + link->width / 2;
  y = main_client_.y + link->y + link->height / 2;
}

void DesktopTest::DismissErrorBox() {
  const Window box = desktop().WaitForWindow(kErrorTitle, kTimeout);
  ASSERT_NE(box, None) << "no message box titled " << kErrorTitle;
  EXPECT_EQ(desktop().VisibleWindows(kErrorTitle).size(), 1u);
  desktop().PressReturn();
  ASSERT_TRUE(desktop().WaitUntilNoWindow(kErrorTitle, kTimeout)) << "Return did not close the message box";
}

}  // namespace quorvel::gui
