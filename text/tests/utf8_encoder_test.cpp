/*
 * Checks EncodeUtf8 for each length of UTF-8 sequence, including an embedded zero and U+FFFF. Each
 * lone surrogate (a lead without its trail, a trail alone, two leads) must become EF BF BD, and
 * HasLoneSurrogate must report it.
 */
#include "utf8_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(EncodeUtf8, EncodesEveryLengthAndReplacesLoneSurrogates) {
  const struct {
    std::u16string text;
    std::string utf8;
    bool lone_surrogate;
  } cases[] = {
      {u"", "", false},
      {std::u16string(u"A\0z", 3), std::string("A\0z", 3), false},
      {u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF", false},
      {u"\u9F20\uFFFF", "\xE9\xBC\xA0\xEF\xBF\xBF", false},
      {u"\U0001F600", "\xF0\x9F\x98\x80", false},
      {std::u16string(1, u'\xD83D') + u"x", "\xEF\xBF\xBDx", true},   // lead without trail
      {std::u16string(1, u'\xDE00'), "\xEF\xBF\xBD", true},           // trail without lead
      {std::u16string(2, u'\xD83D'), "\xEF\xBF\xBD\xEF\xBF\xBD", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUtf8(c.text), c.utf8);
    EXPECT_EQ(HasLoneSurrogate(c.text), c.lone_surrogate);
  }
}

}  // namespace
}  // namespace quorvel
