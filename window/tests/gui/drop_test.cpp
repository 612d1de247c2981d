// Files dropped on the main window with a real XDND drag: recordings are
// converted and the window stays; other files are ignored; failures are
// reported in a message box and the program carries on.
#include <gtest/gtest.h>

#include "desktop_test.h"

namespace quorvel::gui {
namespace {

using DesktopDrop = DesktopTest;

TEST_F(DesktopDrop, ConvertsEveryDroppedRecordingAndTheWindowStays) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  const auto recording = CopyRecording(folder() / "Recording.mht");
  const auto macro = folder() / "Recording.sd";

  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({recording}));
  EXPECT_TRUE(FileBecomes(macro, ExpectedMacro()));
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(desktop().VisibleWindows(kMainTitle).size(), 1u);
  EXPECT_TRUE(desktop().VisibleWindows(kErrorTitle).empty());

  // The same recording again: a second full conversion rewrites the file.
  WriteFile(macro, "stale");
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({recording}));
  EXPECT_TRUE(FileBecomes(macro, ExpectedMacro()));
  EXPECT_TRUE(program_->Running());
}

TEST_F(DesktopDrop, ConvertsARecordingWithAChineseName) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  const auto recording = CopyRecording(folder() / "鼠标 录制" / "步骤记录.mht");
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({recording}));
  EXPECT_TRUE(FileBecomes(folder() / "鼠标 录制" / "步骤记录.sd", ExpectedMacro()));
}

TEST_F(DesktopDrop, OnlyTheFirstFileCountsAndOtherFilesAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  const auto notes = folder() / "notes.txt";
  WriteFile(notes, "not a recording\r\n");
  const auto recording = CopyRecording(folder() / "Recording.mht");
  const auto other = CopyRecording(folder() / "Other.MHT");

  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({notes}));
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({notes, recording}));
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({other, recording}));
  // Drops are handled one after the other, so once the last one has written
  // its file the two before it are done.
  EXPECT_TRUE(FileBecomes(folder() / "Other.sd", ExpectedMacro()));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"notes.txt", "Recording.mht", "Other.MHT", "Other.sd"}));
  EXPECT_TRUE(desktop().VisibleWindows(kErrorTitle).empty());
  EXPECT_TRUE(program_->Running());
}

struct FailingDrop {
  const char* name;
  void (*prepare)(const std::filesystem::path& folder);
  const char* dropped;
  const char* text;  // the box's text; null where the wording names a system error
};

void PrintTo(const FailingDrop& row, std::ostream* out) { *out << row.name; }

class DesktopDropFailure : public DesktopTest, public ::testing::WithParamInterface<FailingDrop> {};

TEST_P(DesktopDropFailure, ShowsTheErrorBoxAndTheNextDropStillConverts) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  GetParam().prepare(folder());
  const auto before = folder_.Names();

  {
    XdndDrag drag({folder() / GetParam().dropped});
    const int x = main_client_.x + main_client_.width / 2;
    const int y = main_client_.y + main_client_.height / 2;
    ASSERT_EQ(drag.Drop(x, y, kTimeout), DropResult::kDropped);
    ASSERT_NO_FATAL_FAILURE(DismissErrorBox(GetParam().text));
    EXPECT_TRUE(drag.WaitFinished(kTimeout));
  }
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(desktop().VisibleWindows(kMainTitle).size(), 1u);
  EXPECT_EQ(folder_.Names(), before) << "the failed conversion left files behind";

  const auto good = CopyRecording(folder() / "Good.mht");
  ASSERT_NO_FATAL_FAILURE(DropOnMainWindow({good}));
  EXPECT_TRUE(FileBecomes(folder() / "Good.sd", ExpectedMacro()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DesktopDropFailure,
    ::testing::Values(
        FailingDrop{"MissingRecording", [](const std::filesystem::path&) {}, "Missing.mht", kMissingFileText},
        FailingDrop{"FolderNamedMht",
                    [](const std::filesystem::path& folder) {
                      std::filesystem::create_directory(folder / "Folder.mht");
                    },
                    "Folder.mht", kMissingFileText},
        FailingDrop{"NoMouseSteps",
                    [](const std::filesystem::path& folder) {
                      WriteFile(folder / "Keys.mht", kKeyboardOnlyRecording);
                    },
                    "Keys.mht", kNoMouseStepsText},
        // Wine gives a file without write permission the read-only attribute.
        FailingDrop{"ReadOnlyMacroFile",
                    [](const std::filesystem::path& folder) {
                      CopyRecording(folder / "Recording.mht");
                      WriteFile(folder / "Recording.sd", "an earlier macro file\r\n");
                      std::filesystem::permissions(folder / "Recording.sd", std::filesystem::perms::owner_read);
                    },
                    "Recording.mht", kReadOnlyMacroFileText},
        FailingDrop{"MacroFileIsAFolder",
                    [](const std::filesystem::path& folder) {
                      CopyRecording(folder / "Recording.mht");
                      std::filesystem::create_directory(folder / "Recording.sd");
                    },
                    "Recording.mht", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

// A macro file another program holds open (an editor, a viewer): the
// conversion waits a moment for it, then says so, and the file stays.
TEST_F(DesktopDrop, AMacroFileAnotherProgramHoldsIsReportedInUse) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  const auto recording = CopyRecording(folder() / "Recording.mht");
  WriteFile(folder() / "Recording.sd", "an earlier macro file\r\n");
  const auto holder = probe().Hold(folder() / "Recording.sd", std::chrono::seconds(20));
  const auto before = folder_.Names();

  XdndDrag drag({recording});
  ASSERT_EQ(drag.Drop(main_client_.x + main_client_.width / 2, main_client_.y + main_client_.height / 2, kTimeout),
            DropResult::kDropped);
  ASSERT_NO_FATAL_FAILURE(DismissErrorBox(kMacroFileInUseText));
  EXPECT_TRUE(drag.WaitFinished(kTimeout));
  EXPECT_EQ(ReadBytes(folder() / "Recording.sd"), "an earlier macro file\r\n");
  EXPECT_EQ(folder_.Names(), before);
  EXPECT_TRUE(program_->Running());
}

// An interrupted copy: the box says the recording is incomplete, and the
// macro file of an earlier conversion stays as it was.
TEST_F(DesktopDrop, ACutRecordingIsRefusedAndTheEarlierMacroFileStays) {
  ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
  WriteFile(folder() / "Recording.mht", CutRecording());
  WriteFile(folder() / "Recording.sd", ExpectedMacro());
  const auto before = folder_.Names();

  XdndDrag drag({folder() / "Recording.mht"});
  ASSERT_EQ(drag.Drop(main_client_.x + main_client_.width / 2, main_client_.y + main_client_.height / 2, kTimeout),
            DropResult::kDropped);
  ASSERT_NO_FATAL_FAILURE(DismissErrorBox(kIncompleteRecordingText));
  EXPECT_TRUE(drag.WaitFinished(kTimeout));
  EXPECT_EQ(ReadBytes(folder() / "Recording.sd"), ExpectedMacro());
  EXPECT_EQ(folder_.Names(), before);
  EXPECT_TRUE(program_->Running());
}

}  // namespace
}  // namespace quorvel::gui
