/*
 * Builds test recordings and the expected macro bytes, and the Convert helper that runs one
 * conversion on the fixture's MemoryFiles. Recording wraps StepXml output in a fixed MIME page
 * with a screenshot part, and MacroFile produces the bytes a successful conversion must write.
 */
#include "conversion_fixture.h"

#include "ansi_code_page.h"
#include "recording_conversion.h"
#include "recording_path_rules.h"

namespace quorvel::test {

std::string StepXml(std::string_view time, std::string_view action, std::string_view cursor,
                    std::string_view pid) {
  std::string xml = "      <EachAction ActionNumber=\"1\" Time=\"";
  xml += time;
  xml += "\"";
  // An empty pid drops Pid, ProgramId and FileName together, not Pid alone.
  if (!pid.empty()) {
    xml += " Pid=\"";
    xml += pid;
    xml += "\" ProgramId=\"0000f519feec486de87ed73cb92d3cac802400000000\" FileName=\"EXPLORER.EXE\"";
  }
  // Every step gets the same Description line, so no expected result can depend on it.
  xml += ">\r\n        <Description>User left click on \"Start\"</Description>\r\n";
  if (!action.empty()) {
    xml += "        <Action>";
    xml += action;
    xml += "</Action>\r\n";
  }
  if (!cursor.empty()) {
    xml += "        <CursorCoordsXY>";
    xml += cursor;
    xml += "</CursorCoordsXY>\r\n";
  }
  xml += "        <ScreenshotFileName>screenshot0001.JPEG</ScreenshotFileName>\r\n";
  xml += "      </EachAction>\r\n";
  return xml;
}

std::string Recording(std::string_view steps) {
  std::string text =
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/related; type=\"text/html\";\r\n"
      "      boundary=\"=_NextPart_SMP_1d5b\"\r\n"
      "\r\n"
      "--=_NextPart_SMP_1d5b\r\n"
      "Content-Type: text/html; charset=\"utf-8\"\r\n"
      "Content-Location: main.htm\r\n"
      "\r\n"
      "<html><head><title>Recorded steps</title></head><body>\r\n"
      "<xml id=\"recordeddata\">\r\n"
      "<script id=\"myXML\" type=\"text/xml\">\r\n"
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<Report>\r\n"
      "  <UserActionData>\r\n"
      "    <RecordSession>\r\n";
  // The steps go inside RecordSession; Recording("") gives a session with no steps.
  text += steps;
  text +=
      "    </RecordSession>\r\n"
      "  </UserActionData>\r\n"
      "</Report>\r\n"
      "</script>\r\n"
      "</xml>\r\n"
      "</body></html>\r\n"
      "--=_NextPart_SMP_1d5b\r\n"
      "Content-Type: image/jpeg\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Location: screenshot0001.JPEG\r\n"
      "\r\n"
      "/9j/4AAQSkZJRgABAQEAYABgAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a\r\n"
      "--=_NextPart_SMP_1d5b--";
  return text;
}

std::string MacroFile(const std::vector<std::u16string_view>& lines) {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // For example, {"A", "B"} gives "A\r\nB\r\r\n"; an empty list gives empty text.
    text += i + 1 < lines.size() ? u"\r\n" : u"\r\r\n";
  }
  return ToAnsi(text);
}

std::string ConversionTest::Convert(const std::string& recording, std::u16string_view path) {
  // Stores the recording first, replacing any file already at `path`, so callers only pass the
  // bytes.
  files.files[std::u16string(path)] = recording;
  EXPECT_EQ(ConvertRecording(files, path), ConversionOutcome::kWritten);
  EXPECT_FALSE(files.Has(files.TempPath()));
  EXPECT_EQ(files.open_files, 0);
  // If no macro file was written, operator[] inserts an empty entry and an empty string comes
  // back.
  return files.files[MacroFilePath(path)];
}

}  // namespace quorvel::test
