// The fixture of the desktop tests: a fresh folder for the files of each
// test, Quorvel.exe started under Wine, and the checks the tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "temp_folder.h"
#include "window_probe.h"
#include "wine_program.h"
#include "xdnd_drag.h"

namespace quorvel::gui {

inline constexpr std::string_view kMainTitle = "Quorvel";
inline constexpr std::string_view kHelpTitle = "使用帮助";
inline constexpr std::string_view kErrorTitle = "错误";

// The texts of the error box that the tests rely on.
inline constexpr const char* kMissingFileText = "文件不存在。";
inline constexpr const char* kNoMouseStepsText = "录制中没有鼠标步骤。";
inline constexpr const char* kIncompleteRecordingText = "录制文件不完整，请重新复制或解压后再试。";
inline constexpr const char* kReadOnlyMacroFileText = "无法写入宏文件：文件是只读的。";
inline constexpr const char* kMacroFileInUseText = "无法写入宏文件：文件正被其他程序使用。";

// A cold Wine start takes about a second; a conversion well under one.
inline constexpr milliseconds kStartTimeout{15000};
inline constexpr milliseconds kTimeout{5000};
// How long to watch for something that must not happen.
inline constexpr milliseconds kQuietPeriod{400};

std::string ReadBytes(const std::filesystem::path& path);
// Where the screenshots, for a person to look at, and Wine's output go.
std::filesystem::path OutputFolder();
// Copies the example recording to `path`, making its folder.
std::filesystem::path CopyRecording(const std::filesystem::path& path);
// The bytes Quorvel writes for the example recording.
std::string ExpectedMacro();
// The example recording cut inside its step block, as an interrupted copy
// leaves it.
std::string CutRecording();
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A recording whose only step is keyboard input: no mouse steps to write.
inline constexpr const char* kKeyboardOnlyRecording =
    "MIME-Version: 1.0\r\n"
    "<xml id=\"recordeddata\">\r\n"
    "      <EachAction ActionNumber=\"1\" Time=\"9:30:05\" Pid=\"9584\" ProgramId=\"1\" FileName=\"NOTEPAD.EXE\">\r\n"
    "        <Action>键盘输入</Action>\r\n"
    "        <CursorCoordsXY>0,0</CursorCoordsXY>\r\n"
    "      </EachAction>\r\n"
    "</xml>\r\n";

// Whether the program's icon, black on a transparent ground at the small
// icon size, is drawn in the caption of this screenshot of a window's frame.
::testing::AssertionResult ShowsProgramIcon(const Image& frame);

// The window has a caption with a close button, and no minimise or
// maximise button, nor a frame that resizes it.
::testing::AssertionResult HasFixedFrameWithCloseButtonOnly(const ProbedWindow& window);

using test::TempFolder;

class DesktopTest : public ::testing::Test {
 protected:
  // Skips the test when there is no Wine session (DISPLAY and WINEPREFIX).
  void SetUp() override;

  Desktop& desktop() { return *desktop_; }
  const std::filesystem::path& folder() const { return folder_.Path(); }

  // Starts Quorvel.exe, or the copy `exe` of it, with these arguments.
  std::unique_ptr<WineProgram> Start(const std::vector<std::string>& arguments = {},
                                     const std::filesystem::path& exe = QUORVEL_EXE_PATH);
  // Copies Quorvel.exe into `folder`, which it makes: a program folder of
  // the test's own. Returns the copy's path.
  static std::filesystem::path CopyProgram(const std::filesystem::path& folder);
  // Starts Quorvel.exe (or its copy `exe`) without arguments and waits
  // until its main window has painted; sets program_, main_, main_frame_
  // and main_client_.
  void OpenMainWindow(const std::filesystem::path& exe = QUORVEL_EXE_PATH);

  // Whether the file holds exactly `expected` within the timeout.
  ::testing::AssertionResult FileBecomes(const std::filesystem::path& path, const std::string& expected);

  // Drops the files on the centre of the main window's client area and
  // waits until Wine reports the drop finished.
  void DropOnMainWindow(const std::vector<std::filesystem::path>& files);
  // The middle of the blue help link, in screen coordinates.
  void FindHelpLink(int& x, int& y);
  // The one visible window titled `title`, as the probe sees it.
  void ProbeOne(std::string_view title, ProbedWindow& window);
  // Waits for the "错误" box and checks that it is the only one, that it
  // says `text` (any text when null) beside the critical-stop icon, with an
  // OK button only; then dismisses it.
  void DismissErrorBox(const char* text);

  WindowProbe& probe() { return *probe_; }

  std::optional<Desktop> desktop_;
  TempFolder folder_;
  TempFolder scratch_;  // the probe's files, apart from the test's own
  std::optional<WindowProbe> probe_;
  std::unique_ptr<WineProgram> program_;
  Window main_ = None;
  Rect main_frame_;
  Rect main_client_;  // in screen coordinates
};

}  // namespace quorvel::gui
