#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

struct ArgumentCase {
  const char16_t* command_line;
  const char16_t* argument_text;
};

class ArgumentTextTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentTextTest, SkipsTheProgramNameAndTheBlanksAfterIt) {
  EXPECT_EQ(ArgumentText(GetParam().command_line), GetParam().argument_text);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentTextTest,
    testing::Values(
        ArgumentCase{u"", u""},
        ArgumentCase{u"Quorvel.exe", u""},
        ArgumentCase{u"Quorvel.exe   ", u""},
        ArgumentCase{u"Quorvel.exe D:\\rec\\Recording.mht", u"D:\\rec\\Recording.mht"},
        // Only the blanks before the argument go; inner and trailing ones stay.
        ArgumentCase{u"Quorvel.exe  D:\\rec\\My Recording.mht  ", u"D:\\rec\\My Recording.mht  "},
        ArgumentCase{u"Quorvel.exe\t\tD:\\a.mht", u"D:\\a.mht"},
        // A quoted name may hold spaces; quotes of the argument stay.
        ArgumentCase{u"\"C:\\Program Files\\Quorvel.exe\" \"D:\\a b.mht\"", u"\"D:\\a b.mht\""},
        ArgumentCase{u"\"C:\\Program Files\\Quorvel.exe\"", u""},
        // Quotes switch on and off inside the name; text glued to a closing
        // quote still belongs to the name.
        ArgumentCase{u"C:\\\"Program Files\"\\Quorvel.exe x.mht", u"x.mht"},
        ArgumentCase{u"\"C:\\Quorvel.exe\"x.mht", u""},
        // An unclosed quote swallows the whole line.
        ArgumentCase{u"\"C:\\Program Files\\Quorvel.exe x.mht", u""},
        ArgumentCase{u"Quorvel.exe 把mht文件.mht", u"把mht文件.mht"}));

}  // namespace
}  // namespace quorvel
