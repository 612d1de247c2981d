// Quorvel.exe with a recording named on its command line: it converts and
// ends without ever mapping a window; anything else opens the main window.
#include <gtest/gtest.h>

#include <map>

#include "desktop_test.h"
#include "map_watcher.h"

namespace quorvel::gui {
namespace {

std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words(1);
  for (const char ch : text) {
    if (ch == ' ') {
      words.emplace_back();
    } else {
      words.back().push_back(ch);
    }
  }
  return words;
}

struct ConvertingCase {
  const char* name;
  const char* recording;  // relative to the test's folder
  const char* macro;
  // Wine joins its arguments with spaces, and puts double quotes around one
  // that holds a space, as Windows does for "Open with" or a script's call.
  bool split_at_spaces;
};

void PrintTo(const ConvertingCase& row, std::ostream* out) { *out << row.name; }

class DesktopCommandLineConverts : public DesktopTest, public ::testing::WithParamInterface<ConvertingCase> {};

TEST_P(DesktopCommandLineConverts, WritesTheMacroFileAndEndsWithoutAWindow) {
  const ConvertingCase& c = GetParam();
  const auto recording = CopyRecording(folder() / c.recording);
  const std::vector<std::string> arguments =
      c.split_at_spaces ? SplitAtSpaces(WindowsPath(recording)) : std::vector<std::string>{WindowsPath(recording)};

  MapWatcher watcher;
  const auto program = Start(arguments);
  EXPECT_EQ(program->WaitForExit(kStartTimeout), 0);
  EXPECT_EQ(watcher.MappedTitles(), std::vector<std::string>{});
  EXPECT_TRUE(FileBecomes(folder() / c.macro, ExpectedMacro()));
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, DesktopCommandLineConverts,
    ::testing::Values(ConvertingCase{"Plain", "Recording.mht", "Recording.sd", false},
                      ConvertingCase{"UnquotedSpaces", "my steps/My Recording.mht", "my steps/My Recording.sd", true},
                      ConvertingCase{"QuotedPathWithSpaces", "my recordings/Recording.mht",
                                     "my recordings/Recording.sd", false},
                      ConvertingCase{"UpperCase", "RECORDING.MHT", "RECORDING.sd", false},
                      ConvertingCase{"MixedCase", "Recording.Mht", "Recording.sd", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Recordings whose conversion fails: the program ends with status 1 and no
// window, and leaves every file as it was.
struct FailingCase {
  const char* name;
  void (*prepare)(const std::filesystem::path& folder);
  const char* recording;
};

void PrintTo(const FailingCase& row, std::ostream* out) { *out << row.name; }

class DesktopCommandLineFails : public DesktopTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(DesktopCommandLineFails, SilentlyWithStatusOneAndEveryFileAsItWas) {
  GetParam().prepare(folder());
  std::map<std::string, std::string> before;
  for (const std::string& name : folder_.Names()) before[name] = ReadBytes(folder() / name);

  MapWatcher watcher;
  const auto status = Start({WindowsPath(folder() / GetParam().recording)})->WaitForExit(kStartTimeout);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(watcher.MappedTitles(), std::vector<std::string>{});
  std::map<std::string, std::string> after;
  for (const std::string& name : folder_.Names()) after[name] = ReadBytes(folder() / name);
  EXPECT_TRUE(after == before) << "the failed conversion changed the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DesktopCommandLineFails,
    ::testing::Values(
        FailingCase{"NoMouseSteps",
                    [](const std::filesystem::path& folder) { WriteFile(folder / "Keys.mht", kKeyboardOnlyRecording); },
                    "Keys.mht"},
        FailingCase{"CutRecording",
                    [](const std::filesystem::path& folder) {
                      WriteFile(folder / "Recording.mht", CutRecording());
                      WriteFile(folder / "Recording.sd", ExpectedMacro());
                    },
                    "Recording.mht"},
        // Wine gives a file without write permission the read-only attribute.
        FailingCase{"ReadOnlyMacroFile",
                    [](const std::filesystem::path& folder) {
                      CopyRecording(folder / "Recording.mht");
                      WriteFile(folder / "Recording.sd", "an earlier macro file\r\n");
                      std::filesystem::permissions(folder / "Recording.sd", std::filesystem::perms::owner_read);
                    },
                    "Recording.mht"}),
    [](const auto& row) { return std::string(row.param.name); });

using DesktopCommandLine = DesktopTest;

// Another program that holds the macro file for a moment (a virus scanner, an
// indexer) is waited for.
TEST_F(DesktopCommandLine, WaitsAMomentForAProgramThatHoldsTheMacroFile) {
  const auto recording = CopyRecording(folder() / "Recording.mht");
  WriteFile(folder() / "Recording.sd", "an earlier macro file\r\n");
  const auto holder = probe().Hold(folder() / "Recording.sd", std::chrono::milliseconds(700));
  EXPECT_EQ(Start({WindowsPath(recording)})->WaitForExit(kStartTimeout), 0);
  EXPECT_TRUE(FileBecomes(folder() / "Recording.sd", ExpectedMacro()));
}

// Copies of the macro file that stopped conversions (killed, a power cut)
// left while they wrote it are cleared by the next conversion.
TEST_F(DesktopCommandLine, ClearsWhatStoppedConversionsLeft) {
  const auto recording = CopyRecording(folder() / "Recording.mht");
  WriteFile(folder() / "Recording.sd.quorvel.tmp", ExpectedMacro());
  WriteFile(folder() / "Recording.sd.quorvel2.tmp", ExpectedMacro().substr(0, 100));
  EXPECT_EQ(Start({WindowsPath(recording)})->WaitForExit(kStartTimeout), 0);
  EXPECT_TRUE(FileBecomes(folder() / "Recording.sd", ExpectedMacro()));
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"Recording.mht", "Recording.sd"}));
}

// Names as long as the file system takes (255 UTF-16 code units), where the
// staged copy's name could not be longer.
TEST_F(DesktopCommandLine, ConvertsRecordingsWithTheLongestNames) {
  for (const std::size_t length : {250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string stem(length - 4, 'r');
    const auto recording = CopyRecording(folder() / std::to_string(length) / (stem + ".mht"));
    EXPECT_EQ(Start({WindowsPath(recording)})->WaitForExit(kStartTimeout), 0);
    EXPECT_TRUE(FileBecomes(recording.parent_path() / (stem + ".sd"), ExpectedMacro()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(recording.parent_path()),
                            std::filesystem::directory_iterator()),
              2);
  }
}

// Exact command lines, as a shortcut, a script or a console gives them,
// started through the probe: `wine` itself would quote the blanks.
struct ExactCommandLine {
  const char* name;
  const char* before;  // what stands between the program's name and the path
  bool relative;       // the bare file name, from the recording's folder
  const char* after;
  bool converts;
};

void PrintTo(const ExactCommandLine& row, std::ostream* out) { *out << row.name; }

class DesktopExactCommandLine : public DesktopTest, public ::testing::WithParamInterface<ExactCommandLine> {};

TEST_P(DesktopExactCommandLine, ConvertsOrOpensTheWindow) {
  const ExactCommandLine& c = GetParam();
  const auto recording = CopyRecording(folder() / "Recording.mht");
  const std::string path = c.relative ? "Recording.mht" : WindowsPath(recording);
  const std::string command_line = "\"" + WindowsPath(QUORVEL_EXE_PATH) + "\"" + c.before + path + c.after;

  MapWatcher watcher;
  program_ = probe().Launch(command_line, folder());
  if (c.converts) {
    EXPECT_EQ(program_->WaitForExit(kStartTimeout), 0);
    EXPECT_EQ(watcher.MappedTitles(), std::vector<std::string>{});
    EXPECT_TRUE(FileBecomes(folder() / "Recording.sd", ExpectedMacro()));
    return;
  }
  const Window window = desktop().WaitForWindow(kMainTitle, kStartTimeout);
  ASSERT_NE(window, None) << "the main window did not open";
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"Recording.mht"});
  desktop().Close(window);
  EXPECT_EQ(program_->WaitForExit(kTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, DesktopExactCommandLine,
    ::testing::Values(ExactCommandLine{"SpacesAroundThePath", "    ", false, "   ", true},
                      ExactCommandLine{"TabBeforeThePath", "\t", false, "", true},
                      ExactCommandLine{"RelativePath", " ", true, "", true},
                      ExactCommandLine{"TabAfterThePath", " ", false, "\t", false}),
    [](const auto& row) { return std::string(row.param.name); });

struct RejectedCase {
  const char* name;
  const char* argument;  // relative to the test's folder, which holds the files below
};

void PrintTo(const RejectedCase& row, std::ostream* out) { *out << row.name; }

class DesktopCommandLineRejected : public DesktopTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(DesktopCommandLineRejected, OpensTheMainWindowAndConvertsNothing) {
  CopyRecording(folder() / "Recording.mhtml");
  std::filesystem::create_directory(folder() / "Folder.mht");
  const auto before = folder_.Names();

  program_ = Start({WindowsPath(folder() / GetParam().argument)});

  const Window window = desktop().WaitForWindow(kMainTitle, kStartTimeout);
  ASSERT_NE(window, None) << "the main window did not open";
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(folder_.Names(), before);
  desktop().Close(window);
  EXPECT_EQ(program_->WaitForExit(kTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, DesktopCommandLineRejected,
                         ::testing::Values(RejectedCase{"Mhtml", "Recording.mhtml"},
                                           RejectedCase{"FolderNamedMht", "Folder.mht"},
                                           RejectedCase{"MissingFile", "Missing.mht"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvel::gui
