#include "text_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansi_code_page.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

using testing::TempFolder;

std::vector<std::u16string> ReadLines(const TempFolder& folder, std::string_view bytes) {
  folder.Write(u"in.txt", bytes);
  LineReader reader(DiskFiles(), folder.Path(u"in.txt"));
  std::vector<std::u16string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(LineReader, EndsLinesAtCrLfLoneCrAndLoneLf) {
  TempFolder folder;
  using Lines = std::vector<std::u16string>;
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"A", {u"A"}},
      {"A\r\n", {u"A"}},
      {"A\r\nB\rC\nD", {u"A", u"B", u"C", u"D"}},
      {"\r\n\r\n", {u"", u""}},
      {"\r", {u""}},
      {"A\r\r\nB", {u"A", u"", u"B"}},
      {"A\n\rB", {u"A", u"", u"B"}},
      {"A\rB\r", {u"A", u"B"}},
      {" \t</xml> \r\nafter", {u" \t</xml> ", u"after"}},
      {"<Action>\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7</Action>\r\n", {u"<Action>鼠标左键单击</Action>"}},
      {std::string("a\0b\n", 4), {std::u16string(u"a\0b", 3)}},
      // Other control characters, alone or beside a line end in a block of
      // eight bytes, are part of the line.
      {"ab\tc\v\f\x0E\x01" "defghijk\r\nl", {u"ab\tc\v\f\x0E\x01" "defghijk", u"l"}},
      {"\t\t\t\t\t\t\t\t\t\tX\nY\t", {u"\t\t\t\t\t\t\t\t\t\tX", u"Y\t"}},
      {"0123456\v\r0123456789abcdef\n", {u"0123456\v", u"0123456789abcdef"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(folder, c.bytes), c.lines) << c.bytes;
}

TEST(LineReader, LinesAcrossReadBoundaries) {
  TempFolder folder;
  // A CR as the last byte of one read and its LF as the first of the next,
  // wherever the reads happen to split the file.
  for (const std::size_t before : {65535u, 65536u, 65534u, 131071u}) {
    const std::string first(before, 'x');
    const auto lines = ReadLines(folder, first + "\r\ny\r\n");
    ASSERT_EQ(lines.size(), 2u) << before;
    EXPECT_EQ(lines[0].size(), before);
    EXPECT_EQ(lines[1], u"y");
  }
  const std::string long_line(300000, 'z');
  const auto lines = ReadLines(folder, "a\n" + long_line + "\rb");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::u16string(300000, u'z'));
  EXPECT_EQ(lines[2], u"b");
}

TEST(LineReader, StopsEarlyAndMissingFileThrows) {
  TempFolder folder;
  folder.Write(u"in.txt", "one\r\ntwo\r\n");
  {
    LineReader reader(DiskFiles(), folder.Path(u"in.txt"));
    EXPECT_EQ(reader.ReadLine(), u"one");
  }
  // The reader has closed the file: it can be deleted and written again.
  DiskFiles().Delete(folder.Path(u"in.txt"));
  EXPECT_THROW(LineReader(DiskFiles(), folder.Path(u"in.txt")), FileError);
}

TEST(WriteTextFile, WritesAnsiThenCrLf) {
  TempFolder folder;
  WriteTextFile(DiskFiles(), folder.Path(u"out.txt"), u"MOV 1,2\r\n鼠标左键单击");
  EXPECT_EQ(folder.Read(u"out.txt"), "MOV 1,2\r\n\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7\r\n");
  WriteTextFile(DiskFiles(), folder.Path(u"empty.txt"), u"");
  EXPECT_EQ(folder.Read(u"empty.txt"), "\r\n");
  // Never over an existing file.
  EXPECT_THROW(WriteTextFile(DiskFiles(), folder.Path(u"empty.txt"), u"x"), FileError);
  EXPECT_EQ(folder.Read(u"empty.txt"), "\r\n");
}

TEST(WriteTextFile, LargeTextGivesTheSameBytesAsOneConversion) {
  TempFolder folder;
  // Characters of every kind around the 1 MiB steps in which the writer
  // converts, a surrogate pair straddling the first one.
  std::u16string text(3 * 1024 * 1024 + 5, u'q');
  for (const std::size_t at : {1024u * 1024u - 1, 2u * 1024u * 1024u - 1}) {
    text[at - 3] = u'中';
    text[at] = u'\xD83D';
    text[at + 1] = u'\xDE00';
    text[at + 3] = u'\xFFFD';
  }
  WriteTextFile(DiskFiles(), folder.Path(u"big.txt"), text);
  EXPECT_EQ(folder.Read(u"big.txt"), ToAnsi(text) + "\r\n");
}

}  // namespace
}  // namespace quorvel
