/*
 * Runs ConvertRecording over MemoryFiles with chosen failures and checks two things: the message
 * the user would see, and that a failed run leaves the disk as it found it. SetUp stores a
 * one-step recording and an earlier macro file before every test. Each test then sets up failure
 * sets, read-only flags or stale files before calling Run or ExpectFailure. ExpectFailure copies
 * the whole file map before the run, so any file the failing run creates, deletes or changes shows
 * up as a difference. The ordering tests compare journal positions found with std::find, where a
 * missing entry counts as the journal's size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "conversion_fixture.h"
#include "recording_conversion.h"

namespace quorvel::test {
namespace {

const std::u16string kRecording(kRecordingPath);
const std::u16string kMacro(kMacroPath);
// The name the new macro file is written under before it replaces kMacro; after every run, failed
// or not, it must be gone or exactly as it was.
const std::u16string kStagedMacro = kMacro + u".quorvel.tmp";

class ConversionFailureTest : public ConversionTest {
 protected:
  // The map holds copies, so a test that changes `recording` afterwards must store it under
  // kRecording again itself.
  void SetUp() override {
    files.files[kRecording] = recording;
    files.files[kMacro] = earlier_macro;
  }

  // The default path is the stored recording; other paths let tests try blank, missing or padded
  // names.
  ConversionOutcome Run(std::u16string_view path = kRecordingPath) { return ConvertRecording(files, path); }

  // Runs a conversion that must fail with `message`, and checks that it left
  // no trace: every file as it was (the recording, the earlier macro file, a
  // Temp.txt it could not clear away), no Temp.txt of its own in either
  // folder, no staged macro file, every file closed and no lock held.
  void ExpectFailure(std::u16string_view message, std::u16string_view path = kRecordingPath) {
    // Comparing the whole map afterwards catches files that were left behind as well as files that
    // were removed or rewritten.
    const auto before = files.files;
    try {
      Run(path);
      // Reached only if Run returned normally. An exception other than ConversionError leaves this
      // method and fails the test through gtest.
      ADD_FAILURE() << "the conversion did not fail";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.Message(), message);
    }
    EXPECT_EQ(files.files, before);
    EXPECT_EQ(files.open_files, 0);
    // Locking the program folder again succeeds only if the failed run released its own lock.
    EXPECT_NO_THROW(files.LockFolder(files.program_folder));
  }

  // One left click at 5,5. `macro` is what a successful run of it writes; `earlier_macro` differs
  // from it, so a replaced file is noticed.
  std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  const std::string earlier_macro = "MOV 1,1\r\nLFT DN\r\r\n";
  const std::string macro = MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"});
};

// A blank or missing path gives an outcome code instead of an exception. The empty journal shows
// that no file operation, not even the folder lock, was tried, and the stale Temp.txt placed first
// is left alone.
TEST_F(ConversionFailureTest, ABlankOrMissingPathTouchesNothing) {
  files.files[files.TempPath()] = "left over";
  const auto before = files.files;
  // A path of spaces counts as blank, the same as an empty one.
  EXPECT_EQ(Run(u"   "), ConversionOutcome::kBlankPath);
  EXPECT_EQ(Run(u""), ConversionOutcome::kBlankPath);
  EXPECT_EQ(Run(u"D:\\rec\\Other.mht"), ConversionOutcome::kMissingFile);
  EXPECT_EQ(files.files, before);
  EXPECT_TRUE(files.journal.empty());
}

// A zero-byte recording fails with the general conversion message, not the incomplete-recording
// one.
TEST_F(ConversionFailureTest, AnEmptyRecordingCannotBeConverted) {
  recording.clear();
  files.files[kRecording] = recording;
  ExpectFailure(u"无法转换录制文件。");
}

TEST_F(ConversionFailureTest, SpacesAroundThePathReachTheTranscoder) {
  // The trimmed path names the recording; the path as given does not.
  ExpectFailure(u"无法读取录制文件：找不到文件。", u" " + kRecording);
}

// A stale Temp.txt that is read-only and holds a step of its own: the run still succeeds. The
// macro file matches the one-step output, so none of the stale content reached it, and Temp.txt is
// gone at the end.
TEST_F(ConversionFailureTest, ALeftOverTempFileIsReplacedEvenWhenReadOnly) {
  files.files[files.TempPath()] = "<EachAction Time=\"1:00:00\" Pid=\"1\">\r\n<Action>x</Action>\r\n</xml>\r\n";
  files.read_only.insert(files.TempPath());
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], macro);
  EXPECT_FALSE(files.Has(files.TempPath()));
}

// Temp.txt's journal reads: delete the stale file, create a new one, close it, delete it. The lock
// is the first entry of the whole journal, the unlock is the last, and the replace comes before
// the unlock.
TEST_F(ConversionFailureTest, HoldsTheLockFromTheStaleTempFileUntilTheMacroFileIsInPlace) {
  files.files[files.TempPath()] = "left over";
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.JournalOf(files.TempPath()),
            (std::vector<std::u16string>{u"delete", u"create", u"close", u"delete"}));
  // Gives the index of the first matching entry, or the journal's size if there is none, so an
  // EXPECT_LT against an absent entry fails.
  const auto at = [&](std::u16string_view entry) {
    return std::find(files.journal.begin(), files.journal.end(), entry) - files.journal.begin();
  };
  EXPECT_EQ(at(u"lock prog"), 0);
  EXPECT_EQ(at(u"unlock prog"), static_cast<std::ptrdiff_t>(files.journal.size()) - 1);
  EXPECT_LT(at(u"replace " + kStagedMacro + u" " + kMacro), at(u"unlock prog"));
  // Temp.txt is a text copy of the recording: nobody else may read it.
  EXPECT_TRUE(files.owner_only.contains(files.TempPath()));
  EXPECT_FALSE(files.owner_only.contains(kStagedMacro));
}

// The order must be flush, then close, then replace. The check that replace is below the size
// proves that the replace happened at all.
TEST_F(ConversionFailureTest, FlushesTheStagedMacroFileBeforeItReplacesTheEarlierOne) {
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  const auto at = [&](std::u16string_view entry) {
    return std::find(files.journal.begin(), files.journal.end(), entry) - files.journal.begin();
  };
  const auto replace = at(u"replace " + kStagedMacro + u" " + kMacro);
  EXPECT_LT(at(u"flush " + kStagedMacro), at(u"close " + kStagedMacro));
  EXPECT_LT(at(u"close " + kStagedMacro), replace);
  EXPECT_LT(replace, static_cast<std::ptrdiff_t>(files.journal.size()));
  // Temp.txt is thrown away: flushing it would only cost time.
  EXPECT_EQ(at(u"flush " + files.TempPath()), static_cast<std::ptrdiff_t>(files.journal.size()));
}

// When creating Temp.txt in the program folder is denied, the run falls back to the temporary
// folder. Each folder is locked and unlocked once, and the fallback file is deleted afterwards.
TEST_F(ConversionFailureTest, AProgramFolderThatCannotBeWrittenSendsTempFileToTheTemporaryFolder) {
  files.fail_create[files.TempPath()] = FileFailure::kAccessDenied;
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], macro);
  EXPECT_FALSE(files.Has(files.FallbackTempPath()));
  EXPECT_EQ(files.JournalOf(files.program_folder), (std::vector<std::u16string>{u"lock", u"unlock"}));
  EXPECT_EQ(files.JournalOf(files.temp_folder), (std::vector<std::u16string>{u"lock", u"unlock"}));
  EXPECT_EQ(files.JournalOf(files.FallbackTempPath()),
            (std::vector<std::u16string>{u"create", u"close", u"delete"}));

  // A stale Temp.txt the program may not delete there: the same.
  files.fail_create.clear();
  files.files[files.TempPath()] = "left over";
  files.fail_delete[files.TempPath()] = FileFailure::kAccessDenied;
  // With the macro file erased first, the next check shows that this run wrote a new one, not that
  // the first run's file is still there.
  files.files.erase(kMacro);
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], macro);
  EXPECT_EQ(files.files[files.TempPath()], "left over");
}

TEST_F(ConversionFailureTest, EachFailureNamesTheFileAndWhy) {
  const std::u16string temp = files.TempPath();
  const std::u16string fallback_temp = files.FallbackTempPath();
  const struct {
    // A pointer to member, so one loop can set up any of the failure sets; each case names the
    // paths to fail and the cause.
    MemoryFiles::Failures MemoryFiles::*operation;
    std::vector<std::u16string> paths;
    FileFailure cause;
    std::u16string_view message;
  } cases[] = {
      {&MemoryFiles::fail_open, {kRecording}, FileFailure::kAccessDenied, u"无法读取录制文件：没有访问权限。"},
      {&MemoryFiles::fail_open, {kRecording}, FileFailure::kInUse, u"无法读取录制文件：文件正被其他程序使用。"},
      {&MemoryFiles::fail_open, {kRecording}, FileFailure::kOther, u"无法读取录制文件。"},
      {&MemoryFiles::fail_create, {temp, fallback_temp}, FileFailure::kAccessDenied,
       u"无法在程序文件夹或临时文件夹中创建临时文件 Temp.txt。"},
      {&MemoryFiles::fail_create, {temp}, FileFailure::kInUse, u"无法创建临时文件 Temp.txt。"},
      {&MemoryFiles::fail_create, {temp}, FileFailure::kDiskFull, u"磁盘已满，无法写入临时文件 Temp.txt。"},
      {&MemoryFiles::fail_write, {temp}, FileFailure::kDiskFull, u"磁盘已满，无法写入临时文件 Temp.txt。"},
      {&MemoryFiles::fail_write, {temp}, FileFailure::kOther, u"无法写入临时文件 Temp.txt。"},
      // Closing comes after the data block has been read from what was
      // written: the failure still stops the conversion.
      {&MemoryFiles::fail_close, {temp}, FileFailure::kDiskFull, u"磁盘已满，无法写入临时文件 Temp.txt。"},
      {&MemoryFiles::fail_close, {temp}, FileFailure::kOther, u"无法写入临时文件 Temp.txt。"},
      {&MemoryFiles::fail_create, {kStagedMacro}, FileFailure::kAccessDenied, u"无法写入宏文件：没有访问权限。"},
      {&MemoryFiles::fail_write, {kStagedMacro}, FileFailure::kDiskFull, u"磁盘已满，无法写入宏文件。"},
      {&MemoryFiles::fail_write, {kStagedMacro}, FileFailure::kOther, u"无法写入宏文件。"},
      {&MemoryFiles::fail_replace, {kMacro}, FileFailure::kInUse, u"无法写入宏文件：文件正被其他程序使用。"},
      {&MemoryFiles::fail_replace, {kMacro}, FileFailure::kAccessDenied, u"无法写入宏文件：没有访问权限。"},
      {&MemoryFiles::fail_replace, {kMacro}, FileFailure::kReadOnly, u"无法写入宏文件：文件是只读的。"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    // Every listed path gets the cause. The set is cleared after the case so the next case starts
    // clean. The create-denied case lists both Temp.txt paths, because failing only the first lets
    // the fallback succeed, as the test above shows.
    for (const std::u16string& path : c.paths) (files.*c.operation)[path] = c.cause;
    ExpectFailure(c.message);
    (files.*c.operation).clear();
  }
}

// A read-only macro file makes the replace fail with the read-only message, and ExpectFailure
// confirms that the file is unchanged.
TEST_F(ConversionFailureTest, AReadOnlyMacroFileStaysAsItIs) {
  files.read_only.insert(kMacro);
  ExpectFailure(u"无法写入宏文件：文件是只读的。");
}

// Creating Temp.txt in the program folder fails, so the temporary folder is needed, and it is
// rejected as unsafe: the run stops with that folder's message.
TEST_F(ConversionFailureTest, AnUnsafeTemporaryFolderIsRefused) {
  files.fail_create[files.TempPath()] = FileFailure::kAccessDenied;
  files.fail_temp_folder = FileFailure::kUnsafeFolder;
  ExpectFailure(u"无法使用临时文件夹：其中的 quorvel 文件夹不是只属于当前用户的文件夹。");
}

// A stale Temp.txt that is in use cannot be deleted. Unlike the access-denied case above, this
// stops the conversion instead of falling back.
TEST_F(ConversionFailureTest, ATempFileThatCannotBeRemovedStopsTheConversion) {
  files.files[files.TempPath()] = "locked";
  files.fail_delete[files.TempPath()] = FileFailure::kInUse;
  ExpectFailure(u"无法删除临时文件 Temp.txt。");
}

TEST_F(ConversionFailureTest, ARecordingCutShortIsRefused) {
  const std::string whole = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5") +
                                      StepXml("9:00:02", "鼠标右键单击", "6,6"));
  // The offset of the second step, found by searching again one past the first "<EachAction".
  const std::size_t second_step = whole.find("<EachAction", whole.find("<EachAction") + 1);
  // Each value is a prefix length. The +5 cuts after "<Curs", and "</xml>" + 5 keeps "</xml"
  // without its ">". The cut at "    </RecordSession>" keeps both steps whole but drops the end
  // marker, and it is still refused.
  const std::size_t cases[] = {
      1,                                      // nothing but the first character
      whole.find("<Action>", second_step),    // inside a step, before its action
      whole.find("<CursorCoords", second_step) + 5,  // inside the last cursor line
      whole.find("    </RecordSession>"),     // between steps, after the last
      whole.find("</xml>"),                   // just before the end marker
      whole.find("</xml>") + 5,               // inside it
  };
  for (const std::size_t cut : cases) {
    SCOPED_TRACE(cut);
    recording = whole.substr(0, cut);
    files.files[kRecording] = recording;
    ExpectFailure(u"录制文件不完整，请重新复制或解压后再试。");
  }
}

// Three recordings with no mouse steps: no steps at all, keyboard steps only, and a step whose
// empty pid drops the Pid attribute while keeping Time, as on a comment step.
TEST_F(ConversionFailureTest, NoMouseStepsWritesNothing) {
  const std::string cases[] = {
      Recording(""),
      Recording(StepXml("9:00:00", "键盘输入", "0,0") + StepXml("9:00:01", "键盘输入", "0,0")),
      // Actions and cursor lines, but no step times.
      Recording(StepXml("9:00:00", "鼠标左键单击", "5,5", "")),
  };
  for (const std::string& c : cases) {
    recording = c;
    files.files[kRecording] = recording;
    ExpectFailure(u"录制中没有鼠标步骤。");
  }
}

// A failed replace must leave no lock or staged file that would block the next run on the same
// paths.
TEST_F(ConversionFailureTest, AFailedConversionDoesNotStopTheNextOne) {
  files.fail_replace[kMacro] = FileFailure::kOther;
  EXPECT_THROW(Run(), ConversionError);
  files.fail_replace.clear();
  EXPECT_EQ(Run(), ConversionOutcome::kWritten);
  EXPECT_EQ(files.files[kMacro], macro);
}

}  // namespace
}  // namespace quorvel::test
