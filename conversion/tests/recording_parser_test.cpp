#include "recording_parser.h"

#include <gtest/gtest.h>

#include "ansi_code_page.h"

#include <string>
#include <vector>

namespace quorvel {
namespace {

std::vector<std::u16string> Rows(const StepList& list) {
  std::vector<std::u16string> rows;
  for (std::size_t i = 0; i < list.Count(); ++i) rows.push_back(list.Row(i));
  return rows;
}

struct LineCase {
  std::u16string line;
  std::vector<std::u16string> actions;
  std::vector<std::u16string> cursors;
  std::vector<std::u16string> times;
  bool ends_data = false;
};

void ExpectParsed(const LineCase& c) {
  StepList actions, cursors, times;
  EXPECT_EQ(ParseRecordingLine(c.line, actions, cursors, times), c.ends_data);
  EXPECT_EQ(Rows(actions), c.actions);
  EXPECT_EQ(Rows(cursors), c.cursors);
  EXPECT_EQ(Rows(times), c.times);
  // The conversion skips lines whose bytes fail this check without decoding
  // them: it must pass every line that counts.
  if (c.ends_data || !c.actions.empty() || !c.cursors.empty() || !c.times.empty()) {
    EXPECT_TRUE(MayHoldMarker(ToAnsi(c.line))) << "skipped a line that counts";
  }
}

TEST(RecordingParser, SkipsOnlyLinesWithoutAMarker) {
  for (const std::u16string line : {u"        <Description>用户左键单击 \"Mail\"</Description>",
                                    u"          <Level Name=\"开始\" />", u"", u"<xml>"}) {
    EXPECT_FALSE(MayHoldMarker(ToAnsi(line)));
  }
}

TEST(RecordingParser, RecognisesTheThreeMarkersInOrder) {
  const LineCase cases[] = {
      {u"        <Action>鼠标左键单击</Action>", {u"LFT DN\r\nLFT UP"}, {}, {}},
      {u"        <CursorCoordsXY>150,151</CursorCoordsXY>", {}, {u"MOV 150,151"}, {}},
      {u"      <EachAction ActionNumber=\"1\" Time=\"9:30:05\" Pid=\"9584\" FileName=\"a.exe\">",
       {}, {}, {u"34205"}},
      {u"<EachAction Time=\"14:05:09\" Pid=\"1\">", {}, {}, {u"50709"}},
      // An action marker wins over a cursor marker on the same line.
      {u"<Action>鼠标左键单击</Action><CursorCoordsXY>1,2</CursorCoordsXY>",
       {u"LFT DN\r\nLFT UP<CursorCoordsXY>1,2</CursorCoordsXY>"}, {}, {}},
      // A time line needs both "Time=" and "<EachAction".
      {u"<EachAction ActionNumber=\"1\">", {}, {}, {}},
      {u"<Step Time=\"9:30:05\" Pid=\"1\">", {}, {}, {}},
      // A user-comment step has no " Pid=" behind its time: no time row.
      {u"      <EachAction ActionNumber=\"4\" Time=\"0:02:58\">", {}, {}, {}},
      {u"<EachAction Pid=\"1\" Time=\"9:30:05\">", {}, {}, {}},
      {u"        <Description>User left click on \"Mail\" Time=9</Description>", {}, {}, {}},
      {u"    ", {}, {}, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line of " << c.line.size() << " units");
    ExpectParsed(c);
  }
}

TEST(RecordingParser, KeepsInnerSpacesAndUnknownDescriptions) {
  const LineCase cases[] = {
      {u"  <CursorCoordsXY> 150, 151 </CursorCoordsXY>  ", {}, {u"MOV  150, 151 "}, {}},
      {u"\t<CursorCoordsXY>1,2</CursorCoordsXY>", {}, {u"MOV \t1,2"}, {}},
      {u"  <Action>键盘输入</Action>", {u"键盘输入"}, {}, {}},
      {u"  <Action> 键盘输入 </Action>", {u" 键盘输入 "}, {}, {}},
      {u"  <Action>用户注释</Action>", {u"用户注释"}, {}, {}},
      {u"<Action>前鼠标滚轮向上滚动后</Action>", {u"前WHL UP后"}, {}, {}},
      {u"<Action></Action>", {u""}, {}, {}},
  };
  for (const LineCase& c : cases) ExpectParsed(c);
}

TEST(RecordingParser, EndsAtALineThatTrimsToTheClosingXmlTag) {
  const LineCase cases[] = {
      {u"</xml>", {}, {}, {}, true},
      {u"   </xml>  ", {}, {}, {}, true},
      {u"\t</xml>", {}, {}, {}, false},
      {u"</XML>", {}, {}, {}, false},
      {u"</xml><br>", {}, {}, {}, false},
      // An action line that becomes "</xml>" adds its row, then ends.
      {u"<Action></xml></Action>", {u"</xml>"}, {}, {}, true},
      {u"<Action> </xml> </Action>", {u" </xml> "}, {}, {}, true},
      {u"<CursorCoordsXY></xml></CursorCoordsXY>", {}, {u"MOV </xml>"}, {}, false},
  };
  for (const LineCase& c : cases) ExpectParsed(c);
}

TEST(RecordingParser, ReplacesEveryKnownMouseDescription) {
  const struct {
    std::u16string description;
    std::u16string macro_lines;
  } map[] = {
      {u"鼠标拖动开始", u"LFT DN"},
      {u"鼠标拖动结束", u"LFT UP"},
      {u"鼠标滚轮向上滚动", u"WHL UP"},
      {u"鼠标滚轮向下滚动", u"WHL DN"},
      {u"鼠标中键单击", u"MID DN\r\nMID UP"},
      {u"鼠标左键单击", u"LFT DN\r\nLFT UP"},
      {u"鼠标右键单击", u"RGH DN\r\nRGH UP"},
      {u"鼠标左键双击", u"LFT DN\r\nLFT UP\r\nLFT DN\r\nLFT UP"},
      {u"鼠标中键双击", u"MID DN\r\nMID UP\r\nMID DN\r\nMID UP"},
      {u"鼠标右键双击", u"RGH DN\r\nRGH UP\r\nRGH DN\r\nRGH UP"},
      // Every occurrence is replaced.
      {u"鼠标拖动开始鼠标拖动开始", u"LFT DNLFT DN"},
  };
  for (const auto& m : map) {
    ExpectParsed({u"        <Action>" + m.description + u"</Action>", {m.macro_lines}, {}, {}});
  }
}

}  // namespace
}  // namespace quorvel
