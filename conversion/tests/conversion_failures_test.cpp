#include <gtest/gtest.h>

#include <string>

#include "conversion_error.h"
#include "conversion_fixture.h"
#include "conversion_messages.h"

namespace quorvel::testing {
namespace {

const std::u16string kRecording(kRecordingPath);
const std::u16string kMacro(kMacroPath);
const std::u16string kStagedMacro = kMacro + u".quorvel.tmp";

class ConversionFailureTest : public ConversionTest {
 protected:
  void SetUp() override {
    files.files[kRecording] = recording;
    files.files[kMacro] = earlier_macro;
    conversion.RecordingPath = kRecording;
  }

  // Runs a conversion that must fail with `message`, and checks that it left
  // no trace: recording and earlier macro file as they were, no Temp.txt,
  // no staged macro file, every file closed.
  void ExpectFailure(std::u16string_view message) {
    try {
      conversion.AnalyseRecording();
      ADD_FAILURE() << "the conversion did not fail";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.Message(), message);
    }
    EXPECT_EQ(files.files[kRecording], recording);
    EXPECT_EQ(files.files[kMacro], earlier_macro);
    EXPECT_FALSE(files.Has(files.TempPath()));
    EXPECT_FALSE(files.Has(kStagedMacro));
    EXPECT_EQ(files.open_files, 0);
    EXPECT_EQ(ui.missing_file_messages, 0);
  }

  std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  const std::string earlier_macro = "MOV 1,1\r\nLFT DN\r\r\n";
};

TEST_F(ConversionFailureTest, ABlankPathDoesNothing) {
  files.files[files.TempPath()] = "left over";
  conversion.RecordingPath = u"   ";
  conversion.List1.Append(u"kept");
  EXPECT_EQ(conversion.AnalyseRecording(), ConversionOutcome::kBlankPath);
  EXPECT_EQ(ui.missing_file_messages, 0);
  EXPECT_EQ(files.files.size(), 3u);
  EXPECT_EQ(conversion.List1.Count(), 1u);
}

TEST_F(ConversionFailureTest, AMissingRecordingShowsTheMessageAndDoesNothingElse) {
  files.files[files.TempPath()] = "left over";
  conversion.RecordingPath = u"D:\\rec\\Other.mht";
  conversion.List1.Append(u"kept");
  EXPECT_EQ(conversion.AnalyseRecording(), ConversionOutcome::kMissingFile);
  EXPECT_EQ(ui.missing_file_messages, 1);
  EXPECT_EQ(files.files[files.TempPath()], "left over");
  EXPECT_EQ(conversion.List1.Count(), 1u);
  EXPECT_FALSE(files.Has(u"D:\\rec\\Other.sd"));
}

TEST_F(ConversionFailureTest, AnEmptyRecordingCannotBeConverted) {
  recording.clear();
  files.files[kRecording] = recording;
  ExpectFailure(messages::kCannotConvertRecording);
}

TEST_F(ConversionFailureTest, SpacesAroundThePathReachTheTranscoder) {
  // The trimmed path names the recording; the path as given does not.
  conversion.RecordingPath = u" " + kRecording;
  ExpectFailure(messages::kCannotReadRecording);
}

TEST_F(ConversionFailureTest, ALeftOverTempFileIsReplaced) {
  files.files[files.TempPath()] = "<EachAction Time=\"1:00:00\" Pid=\"1\">\r\n<Action>x</Action>\r\n";
  EXPECT_EQ(conversion.AnalyseRecording(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
  EXPECT_FALSE(files.Has(files.TempPath()));
}

TEST_F(ConversionFailureTest, ATempFileThatCannotBeRemovedStopsTheConversion) {
  files.files[files.TempPath()] = "locked";
  files.fail_delete.insert(files.TempPath());
  try {
    conversion.AnalyseRecording();
    ADD_FAILURE() << "the conversion did not fail";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.Message(), messages::kCannotDeleteTempFile);
  }
  EXPECT_EQ(files.files[kMacro], earlier_macro);
  EXPECT_EQ(files.open_files, 0);
}

TEST_F(ConversionFailureTest, AFailedTranscodingLeavesNoTempFile) {
  // Temp.txt half written when the disk fills.
  files.fail_write.insert(files.TempPath());
  ExpectFailure(messages::kCannotConvertRecording);
}

TEST_F(ConversionFailureTest, ATempFileThatCannotBeReadStopsTheConversion) {
  files.fail_open.insert(files.TempPath());
  ExpectFailure(messages::kCannotReadTempFile);
}

TEST_F(ConversionFailureTest, NoMouseStepsWritesNothing) {
  const std::string cases[] = {
      Recording(""),
      Recording(StepXml("9:00:00", "键盘输入", "0,0") + StepXml("9:00:01", "键盘输入", "0,0")),
      // Actions and cursor lines, but no step times.
      Recording(StepXml("9:00:00", "鼠标左键单击", "5,5", "")),
      "M",
  };
  for (const std::string& c : cases) {
    recording = c;
    files.files[kRecording] = recording;
    ExpectFailure(messages::kNoMouseSteps);
  }
}

TEST_F(ConversionFailureTest, AMacroFileThatCannotBeWrittenLeavesTheEarlierOne) {
  const struct {
    const char* name;
    std::set<std::u16string, std::less<>> MemoryFiles::*failing;
    std::u16string path;
  } cases[] = {
      {"cannot create", &MemoryFiles::fail_create, kStagedMacro},
      {"disk full", &MemoryFiles::fail_write, kStagedMacro},
      {"cannot move into place", &MemoryFiles::fail_replace, kMacro},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (files.*c.failing).insert(c.path);
    ExpectFailure(messages::kCannotWriteMacroFile);
    (files.*c.failing).clear();
  }
}

TEST_F(ConversionFailureTest, AFailedConversionDoesNotStopTheNextOne) {
  files.fail_replace.insert(kMacro);
  EXPECT_THROW(conversion.AnalyseRecording(), ConversionError);
  files.fail_replace.clear();
  EXPECT_EQ(conversion.AnalyseRecording(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
}

}  // namespace
}  // namespace quorvel::testing
