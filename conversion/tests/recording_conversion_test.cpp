#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_fixture.h"

namespace quorvel::testing {
namespace {

std::vector<std::u16string> Rows(const StepList& list) {
  std::vector<std::u16string> rows;
  for (std::size_t i = 0; i < list.Count(); ++i) rows.push_back(list.Row(i));
  return rows;
}

TEST_F(ConversionTest, WritesTheTenLineMacroOfFourSteps) {
  const std::string recording = Recording(StepXml("09:30:05", "鼠标左键单击", "200,300") +
                                          StepXml("09:30:09", "鼠标右键单击", "640,480") +
                                          StepXml("09:30:09", "鼠标滚轮向下滚动", "640,480") +
                                          StepXml("09:30:21", "鼠标拖动开始", "640,480"));
  const std::string macro = Convert(recording);
  EXPECT_EQ(macro, "MOV 200,300\r\nLFT DN\r\nLFT UP\r\nHLD 4000\r\nMOV 640,480\r\nRGH DN\r\n"
                   "RGH UP\r\nWHL DN\r\nHLD 12000\r\nLFT DN\r\r\n");
  EXPECT_EQ(macro.size(), 96u);
  EXPECT_EQ(files.files[std::u16string(kRecordingPath)], recording);
}

TEST_F(ConversionTest, DropsAKeyboardStepAndKeepsTheDelayMeasuredFromIt) {
  const std::string macro = Convert(Recording(StepXml("09:30:05", "鼠标左键单击", "200,300") +
                                              StepXml("09:30:08", "键盘输入", "200,300") +
                                              StepXml("09:30:12", "鼠标右键双击", "640,480") +
                                              StepXml("09:30:12", "鼠标滚轮向下滚动", "640,480")));
  EXPECT_EQ(Rows(conversion.List1), (std::vector<std::u16string>{
                                        u"LFT DN\r\nLFT UP",
                                        u"RGH DN\r\nRGH UP\r\nRGH DN\r\nRGH UP", u"WHL DN"}));
  EXPECT_EQ(Rows(conversion.List2),
            (std::vector<std::u16string>{u"MOV 200,300", u"MOV 640,480", u"MOV 640,480"}));
  EXPECT_EQ(Rows(conversion.List3), (std::vector<std::u16string>{u"0", u"4", u"0"}));
  EXPECT_EQ(macro, MacroFile({u"MOV 200,300", u"LFT DN", u"LFT UP", u"HLD 4000", u"MOV 640,480",
                              u"RGH DN", u"RGH UP", u"RGH DN", u"RGH UP", u"WHL DN"}));
  EXPECT_EQ(conversion.Text2, u"MOV 200,300\r\nLFT DN\r\nLFT UP\r\nHLD 4000\r\nMOV 640,480\r\n"
                              u"RGH DN\r\nRGH UP\r\nRGH DN\r\nRGH UP\r\nWHL DN\r");
}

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

TEST_F(ConversionTest, WritesUnknownDescriptionsAsTheyAreInTheAnsiCodePage) {
  const std::string macro = Convert(Recording(StepXml("9:00:00", "鼠标左键三击", "5,5") +
                                              StepXml("9:00:01", "鼠标左键单击 键盘输入", "5,5")));
  EXPECT_EQ(macro, MacroFile({u"MOV 5,5", u"鼠标左键三击", u"HLD 1000", u"LFT DN", u"LFT UP 键盘输入"}));
}

TEST_F(ConversionTest, ReadsNothingAfterTheDataBlock) {
  // Steps in a later part of the file, and a tab-indented "</xml>" that
  // does not end the block.
  std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5") + "\t</xml>\r\n" +
                                    StepXml("9:00:01", "鼠标右键单击", "6,6"));
  recording += "\r\n" + StepXml("9:00:09", "鼠标中键单击", "7,7");
  EXPECT_EQ(Convert(recording), MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 1000",
                                           u"MOV 6,6", u"RGH DN", u"RGH UP"}));
}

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

TEST_F(ConversionTest, ListsOutOfStepReadEmptyRowsInsteadOfCrashing) {
  // A step with two action lines and a step without action or cursor line.
  const std::string steps = StepXml("9:00:00", "鼠标左键单击", "5,5") +
                            "        <Action>鼠标右键单击</Action>\r\n" +
                            StepXml("9:00:02", "", "");
  EXPECT_EQ(Convert(Recording(steps)),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP", u"HLD 2000", u"", u"RGH DN", u"RGH UP"}));
}

TEST_F(ConversionTest, ConvertsEveryStepOfALongRecording) {
  constexpr int kSteps = 40'000;
  std::string steps;
  for (int i = 0; i < kSteps; ++i) {
    const bool odd = i % 2 != 0;
    const std::string time = std::to_string(i / 3600) + ":" + std::to_string(i / 60 % 60 / 10) +
                             std::to_string(i / 60 % 10) + ":" + std::to_string(i % 60 / 10) +
                             std::to_string(i % 10);
    steps += StepXml(time, odd ? "鼠标拖动结束" : "鼠标拖动开始", odd ? "1,1" : "2,2");
  }
  const std::string macro = Convert(Recording(steps));
  std::size_t lines = 0;
  for (char c : macro) lines += c == '\n';
  // One step a second, each at the other place: wait, cursor and action line.
  EXPECT_EQ(lines, 3u * kSteps - 1);
  EXPECT_EQ(conversion.List3.Count(), static_cast<std::size_t>(kSteps));
  EXPECT_TRUE(macro.ends_with("MOV 1,1\r\nLFT UP\r\r\n"));
}

TEST_F(ConversionTest, ReplacesAnEarlierMacroFileWhole) {
  files.files[std::u16string(kMacroPath)] = std::string(500, 'x');
  EXPECT_EQ(Convert(Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"))),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
  EXPECT_FALSE(files.Has(std::u16string(kMacroPath) + u".quorvel.tmp"));
}

TEST_F(ConversionTest, StagesTheMacroFileWithoutTouchingTheUsersFiles) {
  const std::u16string taken = std::u16string(kMacroPath) + u".quorvel.tmp";
  files.files[taken] = "mine";
  EXPECT_EQ(Convert(Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"))),
            MacroFile({u"MOV 5,5", u"LFT DN", u"LFT UP"}));
  EXPECT_EQ(files.files[taken], "mine");
  EXPECT_FALSE(files.Has(std::u16string(kMacroPath) + u".quorvel2.tmp"));
}

TEST_F(ConversionTest, NamesTheMacroFileAfterTheRecordingAndLeavesTheRecordingAlone) {
  const std::string recording = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  Convert(recording, u"C:\\录制\\A.MHT");
  EXPECT_TRUE(files.Has(u"C:\\录制\\A.sd"));
  EXPECT_EQ(files.files[u"C:\\录制\\A.MHT"], recording);
}

}  // namespace
}  // namespace quorvel::testing
