#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(ArgumentText, SkipsTheProgramNameAndTheBlanksAfterIt) {
  const struct {
    const char16_t* command_line;
    const char16_t* argument_text;
  } cases[] = {
      {u"", u""},
      {u"Quorvel.exe", u""},
      {u"Quorvel.exe   ", u""},
      {u"Quorvel.exe D:\\rec\\Recording.mht", u"D:\\rec\\Recording.mht"},
      // Only the blanks before the argument go; inner and trailing ones stay.
      {u"Quorvel.exe  D:\\rec\\My Recording.mht  ", u"D:\\rec\\My Recording.mht  "},
      {u"Quorvel.exe\t\tD:\\a.mht", u"D:\\a.mht"},
      // A quoted name may hold spaces; quotes of the argument stay.
      {u"\"C:\\Program Files\\Quorvel.exe\" \"D:\\a b.mht\"", u"\"D:\\a b.mht\""},
      {u"\"C:\\Program Files\\Quorvel.exe\"", u""},
      // Quotes switch on and off inside the name; text glued to a closing
      // quote still belongs to the name.
      {u"C:\\\"Program Files\"\\Quorvel.exe x.mht", u"x.mht"},
      {u"\"C:\\Quorvel.exe\"x.mht", u""},
      // An unclosed quote swallows the whole line.
      {u"\"C:\\Program Files\\Quorvel.exe x.mht", u""},
      {u"Quorvel.exe 把mht文件.mht", u"把mht文件.mht"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::u16string(c.command_line)));
    EXPECT_EQ(ArgumentText(c.command_line), c.argument_text);
  }
}

}  // namespace
}  // namespace quorvel
