/*
 * Feeds StepReader a recording's ANSI text in pieces through Take, then collects the steps with
 * Finish. The tests check that the rows do not depend on where the text is cut, even with lines
 * ending in CR alone or LF alone. They also check that a closing "</xml>" line without a line end
 * still ends the block, and that a text without that line fails in the data-block step.
 */
#include "step_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "step_rows.h"

namespace quorvel {
namespace {

using test::Rows;

// A data block as the transcoder writes it into Temp.txt (ANSI, one-digit
// hours), with a last line after the block that has no line end.
const std::string kText =
    "IME-Version: 1.0\r\n"
    "<xml id=\"recordeddata\">\r\n"
    "      <EachAction ActionNumber=\"1\" Time=\"9:30:05\" Pid=\"9584\">\r\n"
    "        <Action>\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7</Action>\r\n"
    "        <CursorCoordsXY>150,151</CursorCoordsXY>\r\n"
    "      </EachAction>\r"
    "      <EachAction ActionNumber=\"2\" Time=\"9:30:09\" Pid=\"9584\">\n"
    "        <CursorCoordsXY>1,1</CursorCoordsXY>\r\n"
    "</xml>\r\n"
    "<EachAction Time=\"9:30:10\" Pid=\"1\">";

// The last piece may be shorter than size; an empty text calls only Finish.
RecordedSteps ReadInPiecesOf(std::size_t size, std::string_view text) {
  StepReader reader;
  for (std::size_t at = 0; at < text.size(); at += size) reader.Take(text.substr(at, size));
  return reader.Finish();
}

TEST(StepReader, ReadsTheDataBlockHoweverTheTextIsCut) {
  // A size of 4096 exceeds the whole text, so it arrives in one piece. The time line after
  // "</xml>" adds no third time: 9:30:05 gives 34205 and 9:30:09 gives 34209.
  for (const std::size_t size : {1u, 2u, 3u, 7u, 64u, 4096u}) {
    SCOPED_TRACE(size);
    const RecordedSteps steps = ReadInPiecesOf(size, kText);
    EXPECT_EQ(Rows(steps.actions), std::vector<std::u16string>{u"LFT DN\r\nLFT UP"});
    EXPECT_EQ(Rows(steps.cursor_lines), (std::vector<std::u16string>{u"MOV 150,151", u"MOV 1,1"}));
    EXPECT_EQ(steps.times, (std::vector<std::int32_t>{34205, 34209}));
  }
}

TEST(StepReader, ALastLineWithoutALineEndCanEndTheBlock) {
  // The closing line has spaces and no line end; the single time 0:00:01 is 1 second.
  const RecordedSteps steps = ReadInPiecesOf(5, "<EachAction Time=\"0:00:01\" Pid=\"1\">\r\n  </xml>  ");
  EXPECT_EQ(steps.times, std::vector<std::int32_t>{1});
}

TEST(StepReader, ATextWithoutTheEndOfTheBlockIsIncomplete) {
  // Cuts end just before "</xml>", just before its ">", and at an empty text; each must throw.
  for (const std::string_view cut : {std::string_view(kText).substr(0, kText.find("</xml>")),
                                     std::string_view(kText).substr(0, kText.find("</xml>") + 5),
                                     std::string_view()}) {
    try {
      ReadInPiecesOf(3, cut);
      ADD_FAILURE() << "a text of " << cut.size() << " bytes was read whole";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.Step(), ConversionStep::kReadingDataBlock);
    }
  }
}

}  // namespace
}  // namespace quorvel
