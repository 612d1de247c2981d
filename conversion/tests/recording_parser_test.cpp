#include "recording_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ansi_code_page.h"
#include "step_rows.h"

namespace quorvel {
namespace {

using test::Rows;

using Times = std::vector<std::int32_t>;

struct LineCase {
  std::u16string line;
  std::vector<std::u16string> actions;
  std::vector<std::u16string> cursors;
  Times times;
  bool ends_data = false;
};

struct Parsed {
  bool ends_data = false;
  std::vector<std::u16string> actions;
  std::vector<std::u16string> cursors;
  Times times;
  bool operator==(const Parsed&) const = default;
};

Parsed ParseText(std::u16string_view line) {
  RecordedSteps steps;
  const bool ends_data = ParseRecordingLine(line, steps);
  return {ends_data, Rows(steps.actions), Rows(steps.cursor_lines), steps.times};
}

Parsed ParseBytes(std::string_view ansi_line) {
  RecordedSteps steps;
  const bool ends_data = ParseRecordingAnsiLine(ansi_line, steps);
  return {ends_data, Rows(steps.actions), Rows(steps.cursor_lines), steps.times};
}

// The line is parsed as text and, as the conversion reads it, as its ANSI
// bytes: both must give the expected rows.
void ExpectParsed(const LineCase& c) {
  const Parsed expected{c.ends_data, c.actions, c.cursors, c.times};
  EXPECT_EQ(ParseText(c.line), expected);
  EXPECT_EQ(ParseBytes(ToAnsi(c.line)), expected) << "from the ANSI bytes";
}

TEST(RecordingParser, ReadsAnsiBytesAsTheirDecodedText) {
  // Markers after bytes that are no ASCII characters; the times are given
  // where every decoder of code page 936 agrees on them.
  const Times kNoTime;
  const struct {
    std::string bytes;
    std::optional<Times> times;
  } cases[] = {
      // 0x81 0x54 is one character: the first "Time=" of the bytes is none.
      {"<EachAction \x81Time=\"1:02:03\" Pid=\"1\" Time=\"9:30:05\" Pid=\"2\">", Times{34205}},
      {"<EachAction \x81Time=\"9:30:05\" Pid=\"1\">", kNoTime},
      {"<EachAction Pid=\"1\" \xB0\xA1Time=\"9:30:05\" Pid=\"1\">", Times{34205}},
      {"<EachAction Time=\"\xB0\xA1:30:05\" Pid=\"1\">", Times{1805}},
      // A lead byte without a valid trail byte: whether the byte after it
      // goes with it is the decoder's affair.
      {"<EachAction Time=\"9:30:05\x81 Pid=\"1\">", std::nullopt},
      {"<EachAction Time=\"9:3\x81:05\" Pid=\"1\">", std::nullopt},
      {"\x81<EachAction Time=\"9:30:05\" Pid=\"1\">", std::nullopt},
      {"\x81<Action>\xCA\xF3\xB1\xEA</Action>", std::nullopt},
      {"\x81<CursorCoordsXY>1,\x81" "2</CursorCoordsXY>", std::nullopt},
      {"\x81</xml>", std::nullopt},
      {"  </xml>\x81", std::nullopt},
      {"  </xml>  ", kNoTime},
      {"<Level Name=\"\xB0\xA1\" Time=\"9:30:05\" Pid=\"1\" />", kNoTime},
      {"", kNoTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const Parsed parsed = ParseBytes(c.bytes);
    EXPECT_EQ(parsed, ParseText(FromAnsi(c.bytes)));
    if (c.times) {
      EXPECT_EQ(parsed.times, *c.times);
    }
  }
}

TEST(RecordingParser, RecognisesTheThreeMarkersInOrder) {
  const LineCase cases[] = {
      {u"        <Action>鼠标左键单击</Action>", {u"LFT DN\r\nLFT UP"}, {}, {}},
      {u"        <CursorCoordsXY>150,151</CursorCoordsXY>", {}, {u"MOV 150,151"}, {}},
      {u"      <EachAction ActionNumber=\"1\" Time=\"9:30:05\" Pid=\"9584\" FileName=\"a.exe\">",
       {}, {}, {34205}},
      {u"<EachAction Time=\"14:05:09\" Pid=\"1\">", {}, {}, {50709}},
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
      // A description inside other text, and one given twice.
      {u"<Action>前鼠标滚轮向上滚动后</Action>", {u"前WHL UP后"}, {}, {}},
      {u"<Action>鼠标拖动开始鼠标拖动开始</Action>", {u"LFT DNLFT DN"}, {}, {}},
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

}  // namespace
}  // namespace quorvel
