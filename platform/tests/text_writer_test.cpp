#include "text_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "ansi_code_page.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

using test::TempFolder;

// Writes the text into a new file and closes it, as the macro writer does.
void WriteNewFile(const std::u16string& path, std::u16string_view text) {
  const auto file = DiskFiles().CreateOutput(path, NewFile::kUsual);
  WriteText(*file, text);
  file->Close();
}

TEST(WriteText, WritesAnsiThenCrLf) {
  TempFolder folder;
  WriteNewFile(folder.Path(u"out.txt"), u"MOV 1,2\r\n鼠标左键单击");
  EXPECT_EQ(folder.Read(u"out.txt"), "MOV 1,2\r\n\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7\r\n");
  WriteNewFile(folder.Path(u"empty.txt"), u"");
  EXPECT_EQ(folder.Read(u"empty.txt"), "\r\n");
}

TEST(WriteText, LargeTextGivesTheSameBytesAsOneConversion) {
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
  WriteNewFile(folder.Path(u"big.txt"), text);
  EXPECT_EQ(folder.Read(u"big.txt"), ToAnsi(text) + "\r\n");
}

}  // namespace
}  // namespace quorvel
