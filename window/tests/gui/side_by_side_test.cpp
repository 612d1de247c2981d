// Several conversions at the same time from one program folder, as a script
// that converts a folder of recordings starts them, and a drop on the window
// while a command-line conversion runs: each writes what it writes alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop_test.h"
#include "recording_generator.h"

namespace quorvel::gui {
namespace {

using DesktopSideBySide = DesktopTest;

std::filesystem::path GenerateRecording(const std::filesystem::path& path, const bench::RecordingShape& shape) {
  std::filesystem::create_directories(path.parent_path());
  bench::WriteRecording(path, shape);
  return path;
}

std::filesystem::path MacroOf(std::filesystem::path recording) { return recording.replace_extension(".sd"); }

TEST_F(DesktopSideBySide, ProgramsStartedAtOnceEachWriteWhatTheyWriteAlone) {
  constexpr int kPrograms = 6;
  const auto exe = CopyProgram(folder() / "program");
  std::vector<std::filesystem::path> recordings;
  std::vector<std::string> alone;
  for (int i = 0; i < kPrograms; ++i) {
    const auto name = "Recording" + std::to_string(i) + ".mht";
    bench::RecordingShape shape;
    shape.steps = 20 + 9 * i;
    shape.total_bytes = (2u + static_cast<unsigned>(i % 3)) << 20;
    shape.seed = static_cast<std::uint64_t>(i + 1);
    const auto lone = GenerateRecording(folder() / "alone" / name, shape);
    ASSERT_EQ(Start({WindowsPath(lone)}, exe)->WaitForExit(kStartTimeout), 0) << name << " alone";
    alone.push_back(ReadBytes(MacroOf(lone)));
    ASSERT_FALSE(alone.back().empty()) << name << " alone";
    recordings.push_back(folder() / "together" / name);
    std::filesystem::create_directories(recordings.back().parent_path());
    std::filesystem::copy_file(lone, recordings.back());
  }

  std::vector<std::unique_ptr<WineProgram>> programs;
  for (const auto& recording : recordings) programs.push_back(Start({WindowsPath(recording)}, exe));
  for (int i = 0; i < kPrograms; ++i) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_EQ(programs[at]->WaitForExit(kStartTimeout), 0) << recordings[at].filename();
    EXPECT_TRUE(ReadBytes(MacroOf(recordings[at])) == alone[at])
        << recordings[at].filename() << " differs from what it writes alone";
  }
}

// Many programs on one recording: they take turns to put its macro file in
// place, also while another program (a virus scanner, an indexer) holds the
// file for a moment.
TEST_F(DesktopSideBySide, ProgramsStartedAtOnceOnOneRecordingAllWriteIt) {
  constexpr int kPrograms = 8;
  const auto exe = CopyProgram(folder() / "program");
  bench::RecordingShape shape;
  shape.steps = 40;
  shape.total_bytes = 3u << 20;
  const auto recording = GenerateRecording(folder() / "Recording.mht", shape);
  ASSERT_EQ(Start({WindowsPath(recording)}, exe)->WaitForExit(kStartTimeout), 0) << "alone";
  const std::string alone = ReadBytes(MacroOf(recording));

  for (const bool held : {false, true, false}) {
    SCOPED_TRACE(held ? "the macro file held for a moment" : "nothing else holds the macro file");
    std::unique_ptr<WineProgram> holder;
    if (held) holder = probe().Hold(MacroOf(recording), std::chrono::milliseconds(1000));
    std::vector<std::unique_ptr<WineProgram>> programs;
    for (int i = 0; i < kPrograms; ++i) programs.push_back(Start({WindowsPath(recording)}, exe));
    for (const auto& program : programs) EXPECT_EQ(program->WaitForExit(kStartTimeout), 0);
    EXPECT_TRUE(ReadBytes(MacroOf(recording)) == alone) << "the macro file differs from what one writes alone";
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"program", "Recording.mht", "Recording.sd"}));
  }
}

// The program folder reached through a second drive letter (as subst or a
// mapped drive gives it) is the same folder: a conversion started through it
// waits until one started through the first has put its macro file in place,
// which another program holds for a moment.
TEST_F(DesktopSideBySide, OneProgramFolderThroughTwoDriveLettersIsOneFolder) {
  const char* prefix = std::getenv("WINEPREFIX");
  ASSERT_NE(prefix, nullptr);
  const auto drive = std::filesystem::path(prefix) / "dosdevices" / "y:";
  std::filesystem::remove(drive);
  std::filesystem::create_directory_symlink(folder(), drive);
  struct Unmap {
    std::filesystem::path drive;
    ~Unmap() { std::filesystem::remove(drive); }
  } unmap{drive};

  const auto exe = CopyProgram(folder() / "program");
  const auto first = CopyRecording(folder() / "First.mht");
  const auto second = CopyRecording(folder() / "Second.mht");
  WriteFile(MacroOf(first), "an earlier macro file\r\n");
  const auto holder = probe().Hold(MacroOf(first), std::chrono::milliseconds(1500));

  const auto through_z = Start({WindowsPath(first)}, exe);
  // The first conversion holds its folder once its staged macro file is there.
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(folder() / "First.sd.quorvel.tmp"); }, kStartTimeout))
      << "the first conversion did not get as far as its macro file";
  const auto through_y = Start({"Y:\\Second.mht"}, "Y:\\program\\Quorvel.exe");
  EXPECT_EQ(through_y->WaitForExit(kStartTimeout), 0);
  EXPECT_FALSE(through_z->Running()) << "the conversion through Y: did not wait for the one through Z:";
  EXPECT_EQ(through_z->WaitForExit(kStartTimeout), 0);
  EXPECT_EQ(ReadBytes(MacroOf(first)), ExpectedMacro());
  EXPECT_EQ(ReadBytes(MacroOf(second)), ExpectedMacro());
}

TEST_F(DesktopSideBySide, ADropWaitsForACommandLineConversionToEnd) {
  const auto program_folder = folder() / "program";
  const auto exe = CopyProgram(program_folder);
  // Nearly the most steps a recording may have (32,767), with small
  // screenshots: a conversion long enough (most of a second) to drop on the
  // window meanwhile.
  bench::RecordingShape shape;
  shape.steps = 30000;
  shape.screenshot_bytes = 200;
  const auto large = GenerateRecording(folder() / "Large.mht", shape);
  ASSERT_EQ(Start({WindowsPath(large)}, exe)->WaitForExit(kStartTimeout), 0) << "alone";
  const std::string large_alone = ReadBytes(MacroOf(large));
  std::filesystem::remove(MacroOf(large));
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow(exe));
  const auto small = CopyRecording(folder() / "Recording.mht");

  const auto command_line = Start({WindowsPath(large)}, exe);
  // The command-line conversion has begun once its Temp.txt is there.
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(program_folder / "Temp.txt"); }, kStartTimeout))
      << "the command-line conversion ended before the drop could be made";
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({small}));

  EXPECT_EQ(command_line->WaitForExit(kStartTimeout), 0);
  EXPECT_TRUE(FileBecomes(MacroOf(small), ExpectedMacro()));
  EXPECT_TRUE(ReadBytes(MacroOf(large)) == large_alone) << "the large recording's macro file differs";
  EXPECT_TRUE(desktop().VisibleWindows(kErrorTitle).empty());
  EXPECT_TRUE(program_->Running());
}

}  // namespace
}  // namespace quorvel::gui
