/*
 * Checks that ReplaceAll, which returns the result, and ReplaceAllIn, which edits its argument,
 * agree on every case: matches are taken left to right without overlap, so "aaaaa" with "aa" as
 * "b" gives "bba", and an empty search text leaves the text unchanged.
 */
#include "replace_all.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(ReplaceAll, InPlaceGivesWhatACopyGives) {
  const struct {
    std::u16string text;
    std::u16string find;
    std::u16string replacement;
    std::u16string expected;
  } cases[] = {
      {u"<Action>鼠标左键单击</Action>", u"<Action>", u"", u"鼠标左键单击</Action>"},
      {u"ab<x>cd<x><x>", u"<x>", u"", u"abcd"},             // removals, adjacent ones too
      {u"aaaaa", u"aa", u"b", u"bba"},                       // left to right, no overlaps
      {u"鼠标拖动开始!鼠标拖动开始", u"鼠标拖动开始", u"LFT DN", u"LFT DN!LFT DN"},  // same length
      {u"x单击y单击", u"单击", u"DN\r\nUP", u"xDN\r\nUPyDN\r\nUP"},  // longer
      {u"nothing here", u"<x>", u"", u"nothing here"},
      {u"abc", u"", u"z", u"abc"},
      {u"", u"a", u"", u""},
      {u"</Cursor<CursorCoordsXY>CoordsXY>", u"<CursorCoordsXY>", u"", u"</CursorCoordsXY>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected);
    // A mutable copy lets the same case run in place.
    std::u16string text = c.text;
    ReplaceAllIn(text, c.find, c.replacement);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace quorvel
