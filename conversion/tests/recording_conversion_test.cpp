/*
 * End-to-end conversions through the ConversionTest fixture: each test builds a recording from
 * StepXml steps, runs Convert and compares the macro bytes with a literal or with MacroFile.
 * Together the tests pin down how actions map to lines and how waits come from step times. They
 * also cover cursor lines written on change, dropped keyboard steps, where the data block ends,
 * and how staging files are named and cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_fixture.h"

namespace quorvel::test {
namespace {

// 09:30:05 to 09:30:09 is 4 s, giving HLD 4000. The next two steps share 640,480, so only one MOV
// is written. 09:30:09 to 09:30:21 is 12 s. A drag start writes LFT DN alone, and the recording's
// bytes stay untouched.
TEST_F(ConversionTest, WritesTheTenLineMacroOfFourSteps) {
  const std::string recording = Recording(StepXml("09:30:05", "鼠标左键单击", "200,300") +
                                          StepXml("09:30:09", "鼠标右键单击", "640,480") +
                                          StepXml("09:30:09", "鼠标滚轮向下滚动", "640,480") +
                                          StepXml("09:30:21", "鼠标拖动开始", "640,480"));
  const std::string macro = Convert(recording);
  EXPECT_EQ(macro, "MOV 200,300\r\nLFT DN\r\nLFT UP\r\nHLD 4000\r\nMOV 640,480\r\nRGH DN\r\n"
                   "RGH UP\r\nWHL DN\r\nHLD 12000\r\nLFT DN\r\r\n");
  EXPECT_EQ(files.files[std::u16string(kRecordingPath)], recording);
}

// Every description the recorder writes for a mouse step, a keyboard step and
// one the program does not know, through the whole conversion.
TEST_F(ConversionTest, WritesTheMacroLinesOfEveryAction) {
  const std::string recording = Recording(
      StepXml("9:00:00", "鼠标左键单击", "10,10") + StepXml("9:00:01", "鼠标右键单击", "10,10") +
      StepXml("9:00:01", "鼠标中键单击", "20,20") + StepXml("9:00:03", "鼠标左键双击", "20,20") +
      StepXml("9:00:03", "鼠标右键双击", "30,30") + StepXml("9:00:04", "鼠标中键双击", "30,30") +
      StepXml("9:00:10", "键盘输入", "40,40") + StepXml("9:00:12", "鼠标拖动开始", "40,40") +
      StepXml("9:00:13", "鼠标拖动结束", "50,50") + StepXml("9:00:13", "鼠标滚轮向上滚动", "50,50") +
      StepXml("9:00:15", "鼠标滚轮向下滚动", "50,50") + StepXml("9:00:15", "鼠标左键三击", "50,50"));
  // The macro file in code page 936; the last line is "鼠标左键三击".
  const std::string macro =
      "MOV 10,10\r\nLFT DN\r\nLFT UP\r\n"
      "HLD 1000\r\nRGH DN\r\nRGH UP\r\n"
      "MOV 20,20\r\nMID DN\r\nMID UP\r\n"
      "HLD 2000\r\nLFT DN\r\nLFT UP\r\nLFT DN\r\nLFT UP\r\n"
      "MOV 30,30\r\nRGH DN\r\nRGH UP\r\nRGH DN\r\nRGH UP\r\n"
      "HLD 1000\r\nMID DN\r\nMID UP\r\nMID DN\r\nMID UP\r\n"
      "HLD 2000\r\nMOV 40,40\r\nLFT DN\r\n"
      "HLD 1000\r\nMOV 50,50\r\nLFT UP\r\n"
      "WHL UP\r\n"
      "HLD 2000\r\nWHL DN\r\n"
      "\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xC8\xFD\xBB\xF7\r\r\n";
  EXPECT_EQ(Convert(recording), macro);
}

// The keyboard step at 09:30:08 is dropped, and the wait is measured from it: 09:30:08 to 09:30:12
// gives HLD 4000. The 3 s between the first click and the keyboard step do not appear.
TEST_F(ConversionTest, DropsAKeyboardStepAndKeepsTheDelayMeasuredFromIt) {
  const std::string macro = Convert(Recording(StepXml("09:30:05", "鼠标左键单击", "200,300") +
                                              StepXml("09:30:08", "键盘输入", "200,300") +
                                              StepXml("09:30:12", "鼠标右键双击", "640,480") +
                                              StepXml("09:30:12", "鼠标滚轮向下滚动", "640,480")));
  EXPECT_EQ(macro, MacroFile({u"MOV 200,300", u"LFT DN", u"LFT UP", u"HLD 4000", u"MOV 640,480",
                              u"RGH DN", u"RGH UP", u"RGH DN", u"RGH UP", u"WHL DN"}));
}

// The cases, traced: the first kept step gets no HLD even though it is 2 s in. With two keyboard
// steps in a row, only 9:00:04 to 9:00:10 counts, giving 6000. 23:59:59 to 0:00:01 wraps the day,
// giving 2000. 9:59:58 to 10:00:03 gives 5000. A zero wait writes no HLD line.
TEST_F(ConversionTest, WaitsFollowTheClock) {
  const struct {
    const char* name;
    std::string steps;
    std::vector<std::u16string_view> macro;
  } cases[] = {
      {"keyboard steps first: the first kept step gets no wait",
       StepXml("9:00:00", "键盘输入", "0,0") + StepXml("9:00:02", "鼠标左键单击", "5,5"),
       {u"MOV 5,5", u"LFT DN", u"LFT UP"}},
      {"keyboard steps in a row",
       StepXml("9:00:00", "鼠标左键单击", "5,5") + StepXml("9:00:01", "键盘输入", "0,0") +
           StepXml("9:00:04", "键盘输入", "0,0") + StepXml("9:00:10", "鼠标左键单击", "5,5"),
       {u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 6000", u"LFT DN", u"LFT UP"}},
      {"past midnight",
       StepXml("23:59:59", "鼠标左键单击", "5,5") + StepXml("0:00:01", "鼠标左键单击", "5,5"),
       {u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 2000", u"LFT DN", u"LFT UP"}},
      {"one-digit hours into two-digit hours",
       StepXml("9:59:58", "鼠标拖动开始", "5,5") + StepXml("10:00:03", "鼠标拖动结束", "9,9"),
       {u"MOV 5,5", u"LFT DN", u"HLD 5000", u"MOV 9,9", u"LFT UP"}},
      {"the same second",
       StepXml("14:05:09", "鼠标滚轮向上滚动", "5,5") + StepXml("14:05:09", "鼠标滚轮向上滚动", "5,5"),
       {u"MOV 5,5", u"WHL UP", u"WHL UP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(Recording(c.steps)), MacroFile(c.macro));
  }
}

// The cursor text is compared as written: "10, 20", "x10,20" and "X10,20" all differ from "10,20"
// and go after MOV unchanged. Returning to 10,20 after 30,40 writes it again.
TEST_F(ConversionTest, WritesACursorLineWheneverThePositionDiffersFromThePreviousRow) {
  const std::string macro = Convert(Recording(
      StepXml("9:00:00", "鼠标中键单击", "10,20") + StepXml("9:00:00", "鼠标中键单击", "10,20") +
      StepXml("9:00:00", "鼠标中键单击", "30,40") + StepXml("9:00:00", "鼠标中键单击", "10,20") +
      StepXml("9:00:00", "鼠标中键单击", "10, 20") + StepXml("9:00:00", "鼠标中键单击", "x10,20") +
      StepXml("9:00:00", "鼠标中键单击", "X10,20")));
  EXPECT_EQ(macro, MacroFile({u"MOV 10,20", u"MID DN", u"MID UP", u"MID DN", u"MID UP",
                              u"MOV 30,40", u"MID DN", u"MID UP", u"MOV 10,20", u"MID DN", u"MID UP",
                              u"MOV 10, 20", u"MID DN", u"MID UP", u"MOV x10,20", u"MID DN",
                              u"MID UP", u"MOV X10,20", u"MID DN", u"MID UP"}));
}

// An unknown description is written as it is. In the second step the known click text is replaced
// and the trailing text stays on the last line, so the step is kept.
TEST_F(ConversionTest, WritesUnknownDescriptionsAsTheyAreInTheAnsiCodePage) {
  const std::string macro = Convert(Recording(StepXml("9:00:00", "鼠标左键三击", "5,5") +
                                              StepXml("9:00:01", "鼠标左键单击 键盘输入", "5,5")));
  EXPECT_EQ(macro, MacroFile({u"MOV 5,5", u"鼠标左键三击", u"HLD 1000", u"LFT DN", u"LFT UP 键盘输入"}));
}

// The tab-indented "</xml>" does not end the block, so the step after it is read. The step added
// after the whole file is not read; it would have added HLD 8000 and a middle click.
TEST_F(ConversionTest, ReadsNothingAfterTheDataBlock) {
  // Steps in a later part of the file, and a tab-indented "</xml>" that
  // does not end the block.
  std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5") + "\t</xml>\r\n" +
                                    StepXml("9:00:01", "鼠标右键单击", "6,6"));
  recording += "\r\n" + StepXml("9:00:09", "鼠标中键单击", "7,7");
  EXPECT_EQ(Convert(recording), MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 1000",
                                           u"MOV 6,6", u"RGH DN", u"RGH UP"}));
}

// The comment step has a Time but no Pid and no Action, and it writes nothing. The wait runs from
// 9:00:00 to 9:00:07, giving 7000, and is not measured from the comment's 9:00:03 as it would be
// from a keyboard step.
TEST_F(ConversionTest, PassesOverCommentStepsWithoutLosingStep) {
  const std::string comment =
      "      <EachAction ActionNumber=\"2\" Time=\"9:00:03\">\r\n"
      "        <UserComment>先打开\"邮件\"，\r\n"
      "再点击收件箱</UserComment>\r\n"
      "        <ScreenCoordsXYWH>0,0,1920,1080</ScreenCoordsXYWH>\r\n"
      "        <HighlightXYWH>100,100,200,50</HighlightXYWH>\r\n"
      "        <ScreenshotFileName>screenshot0002.JPEG</ScreenshotFileName>\r\n"
      "      </EachAction>\r\n";
  const std::string macro = Convert(Recording(StepXml("9:00:00", "鼠标左键单击", "5,5") + comment +
                                              StepXml("9:00:07", "鼠标右键单击", "6,6")));
  EXPECT_EQ(macro, MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 7000", u"MOV 6,6", u"RGH DN",
                              u"RGH UP"}));
}

// The extra action line moves the right click into the second row. The second step supplies the 2
// s delay and an empty cursor, which differs from 5,5 and so is written as an empty line.
TEST_F(ConversionTest, ListsOutOfStepReadEmptyRowsInsteadOfCrashing) {
  // A step with two action lines and a step without action or cursor line.
  const std::string steps = StepXml("9:00:00", "鼠标左键单击", "5,5") +
                            "        <Action>鼠标右键单击</Action>\r\n" +
                            StepXml("9:00:02", "", "");
  EXPECT_EQ(Convert(Recording(steps)),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 2000", u"", u"RGH DN", u"RGH UP"}));
}

// 40,000 is above 32,767, the largest signed 16-bit value. Step i is at i seconds; for example, i
// = 3725 gives "1:02:05".
TEST_F(ConversionTest, ConvertsEveryStepOfARecordingLongerThanASixteenBitCount) {
  // One step a second, every fourth a keyboard step; the others alternate
  // between two places, so that the steps on either side of a keyboard step
  // are at the same place.
  constexpr int kSteps = 40'000;
  std::string steps;
  for (int i = 0; i < kSteps; ++i) {
    const bool odd = i % 2 != 0;
    const std::string time = std::to_string(i / 3600) + ":" + std::to_string(i / 60 % 60 / 10) +
                             std::to_string(i / 60 % 10) + ":" + std::to_string(i % 60 / 10) +
                             std::to_string(i % 10);
    // Every i with i % 4 == 3 is odd, so every keyboard step sits between two even steps, both
    // drag starts at 2,2.
    steps += StepXml(time, i % 4 == 3 ? "键盘输入" : odd ? "鼠标拖动结束" : "鼠标拖动开始", odd ? "1,1" : "2,2");
  }
  const std::string macro = Convert(Recording(steps));
  constexpr int kKept = kSteps / 4 * 3;
  // An action line for each kept step, a wait for all but the first, and a
  // cursor line for all but those right after a keyboard step.
  std::size_t lines = 0;
  for (char c : macro) lines += c == '\n';
  // 30,000 action lines, 29,999 waits, and 30,000 − 9,999 cursor lines. Of the 10,000 keyboard
  // steps the last is step 39,999, with no step after it, so only 9,999 kept steps follow one.
  EXPECT_EQ(lines, static_cast<std::size_t>(kKept + (kKept - 1) + (kKept - (kSteps / 4 - 1))));
  // The tail runs from step 39,994 to 39,998. Step 39,996 repeats 2,2 after keyboard step 39,995,
  // so it has no MOV; step 39,999 is a dropped keyboard step.
  EXPECT_TRUE(macro.ends_with("MOV 2,2\r\nLFT DN\r\nHLD 1000\r\nLFT DN\r\nHLD 1000\r\nMOV 1,1\r\n"
                              "LFT UP\r\nHLD 1000\r\nMOV 2,2\r\nLFT DN\r\r\n"));
}

// The 500-byte earlier file is replaced whole, with no bytes of it left past the new content, and
// the staging file is gone.
TEST_F(ConversionTest, ReplacesAnEarlierMacroFileWhole) {
  files.files[std::u16string(kMacroPath)] = std::string(500, 'x');
  EXPECT_EQ(Convert(Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"))),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
  EXPECT_FALSE(files.Has(std::u16string(kMacroPath) + u".quorvel.tmp"));
}

// Staging names go .quorvel.tmp, .quorvel2.tmp and so on. Stale files are deleted. The entry in
// `others` and the in-use quorvel4 file are left as they are. The first name's journal ends at
// close because the replace moves it.
TEST_F(ConversionTest, ClearsWhatStoppedConversionsLeftAtTheStagingNames) {
  const std::u16string macro(kMacroPath);
  // Two staged files of stopped conversions, a folder that is not the
  // program's, and one that a running conversion still writes.
  files.files[macro + u".quorvel.tmp"] = "stopped";
  files.others.insert(macro + u".quorvel2.tmp");
  files.files[macro + u".quorvel3.tmp"] = "stopped";
  files.files[macro + u".quorvel4.tmp"] = "being written";
  files.fail_delete[macro + u".quorvel4.tmp"] = FileFailure::kInUse;
  EXPECT_EQ(Convert(Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"))),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
  EXPECT_FALSE(files.Has(macro + u".quorvel.tmp"));
  EXPECT_TRUE(files.others.contains(macro + u".quorvel2.tmp"));
  EXPECT_FALSE(files.Has(macro + u".quorvel3.tmp"));
  EXPECT_EQ(files.files[macro + u".quorvel4.tmp"], "being written");
  // The macro file was staged under the first free name.
  EXPECT_EQ(files.JournalOf(macro + u".quorvel.tmp"), (std::vector<std::u16string>{u"delete", u"create", u"flush", u"close"}));
}

// The macro name ends in ".sd", one character shorter than ".mht", so it fits whenever the
// recording's name does. The file count adds up over both lengths: 2 after 250, and 4 after 255.
TEST_F(ConversionTest, ConvertsRecordingsWithNamesAsLongAsTheFileSystemTakes) {
  const std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  for (const std::size_t length : {250u, 255u}) {
    SCOPED_TRACE(length);
    const std::u16string name = std::u16string(length - 4, u'r') + u".mht";
    const std::u16string path = u"rec" + std::u16string(1, kPathSeparator) + name;
    EXPECT_EQ(Convert(recording, path), MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
    EXPECT_EQ(files.files.size(), 2u * (length == 250u ? 1u : 2u));
  }
}

// The upper-case ".MHT" becomes ".sd" in the same folder, with its non-ASCII name kept, and the
// recording's bytes stay unchanged.
TEST_F(ConversionTest, NamesTheMacroFileAfterTheRecordingAndLeavesTheRecordingAlone) {
  const std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  Convert(recording, u"C:\\录制\\A.MHT");
  EXPECT_TRUE(files.Has(u"C:\\录制\\A.sd"));
  EXPECT_EQ(files.files[u"C:\\录制\\A.MHT"], recording);
}

}  // namespace
}  // namespace quorvel::test
