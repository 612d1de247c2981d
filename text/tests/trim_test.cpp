/*
 * Checks that TrimSpaces strips only U+0020 from both ends: tabs, the ideographic space and line
 * ends stay, and all-space text trims to empty.
 */
#include "trim.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(TrimSpaces, RemovesOnlyOuterSpaces) {
  const struct {
    std::u16string text;
    std::u16string trimmed;
  } cases[] = {
      {u"", u""},
      {u"   ", u""},
      {u"  a b  ", u"a b"},
      {u"\tx\t", u"\tx\t"},
      {u" \t</xml> ", u"\t</xml>"},
      {u"\u3000x\u3000", u"\u3000x\u3000"},  // ideographic space is not a space here
      {u"x\r\n", u"x\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.text), c.trimmed);
}

}  // namespace
}  // namespace quorvel
