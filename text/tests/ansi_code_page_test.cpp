/*
 * Checks ToAnsi and FromAnsi against fixed code page 936 byte strings and round-trips a long mixed
 * text. It covers empty text, an embedded NUL, a trail byte in the ASCII range and surrogates,
 * each half of which becomes "?".
 */
#include "ansi_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(AnsiCodePage, ConvertsToCodePage936) {
  const struct {
    std::u16string text;
    std::string ansi;
  } cases[] = {
      {u"", ""},
      {u"MOV 100,200", "MOV 100,200"},
      {u"鼠标左键单击", "\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7"},
      {u"<Action>鼠标右键双击</Action>\r\n", "<Action>\xCA\xF3\xB1\xEA\xD3\xD2\xBC\xFC\xCB\xAB\xBB\xF7</Action>\r\n"},
      {u"a\u4E02b", "a\x81\x40" "b"},  // a trail byte in the ASCII range
      {std::u16string(1, u'\0'), std::string(1, '\0')},
      // What the code page cannot hold becomes "?".
      {u"x\uFFFDy", "x?y"},
      {u"\xD800", "?"},
      {u"\xDC00z", "?z"},
      {u"\xDE00\u4E2D", "?\xD6\xD0"},
      {u"\U0001F600", "??"},  // each half of a pair, as Windows does
      {u"\u20AC", "\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToAnsi(c.text), c.ansi);
  }
}

TEST(AnsiCodePage, ReadsCodePage936) {
  const struct {
    std::string ansi;
    std::u16string text;
  } cases[] = {
      {"", u""},
      {"\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xB5\xA5\xBB\xF7", u"鼠标左键单击"},
      {"\x81\x40\x81\x41 and ASCII after a pair", u"\u4E02\u4E04 and ASCII after a pair"},
      {"12345678\xD6\xD0" "12345678", u"12345678中12345678"},
  };
  // The last case puts a byte pair between two eight-byte ASCII runs, so the pair falls right
  // after a word-sized step.
  for (const auto& c : cases) EXPECT_EQ(FromAnsi(c.ansi), c.text);
}

TEST(AnsiCodePage, RoundTripsLongMixedText) {
  std::u16string text;
  // i % 13 gives ASCII runs of 0 to 12 bytes, so the pairs fall at varying offsets within the 8-
  // and 32-byte blocks. The round trip holds only because every character used is in the code
  // page.
  for (int i = 0; i < 2000; ++i) text += u"<Action>鼠标左键单击</Action> " + std::u16string(static_cast<std::size_t>(i % 13), u'x');
  EXPECT_EQ(FromAnsi(ToAnsi(text)), text);
}

}  // namespace
}  // namespace quorvel
