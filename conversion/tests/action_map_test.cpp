#include "action_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "replace_all.h"

namespace quorvel {
namespace {

// The action map the plain way: each replacement over the whole result of
// the one before. The map's own texts are checked by the conversion of a
// recording with every action (ConversionTest.WritesTheMacroLinesOfEveryAction).
std::u16string TwelveReplacements(std::u16string_view line) {
  std::u16string text(line);
  for (const ActionReplacement& r : kActionMap) text = ReplaceAll(text, r.find, r.replace_with);
  return text;
}

TEST(ActionMap, EdgeCasesMatchTheTwelveReplacements) {
  const std::u16string_view cases[] = {
      u"<Action>鼠标左键单击</Action>",
      u"<Action>鼠标滚轮向下滚动</Action>",
      u"<Action>键盘输入</Action>",
      u"<Action></Action>",
      u"<Action>",
      u"</Action>",
      u"<Action>鼠标左键单击</Action>x",
      u"x<Action>鼠标左键单击</Action>",
      u"<Action>鼠标左键单击鼠标左键单击</Action>",       // repeated
      u"<Action>在鼠标左键单击后</Action>",               // text around it
      u"<Action>鼠标左<Action>键单击</Action>",           // made by a tag's removal
      u"<Action>鼠标左</Action>键单击",
      u"<Act<Action>ion>鼠标右键双击</Action>",           // a tag made by a removal stays
      u"<Action>鼠标左键单击</Act</Action>ion>",
      u"<Action>鼠标左键单击</Action></Action>",
      u"<Action>鼠标左键</Action>",                       // a part of one
      u"<Action>鼠</Action>",
      u"<Action>鼠标拖动开始鼠标拖动结束</Action>",
      u"鼠标中键双击",
      u"",
  };
  for (const std::u16string_view line : cases) {
    EXPECT_EQ(ApplyActionMap(line), TwelveReplacements(line));
  }
}

TEST(ActionMap, RandomLinesMatchTheTwelveReplacements) {
  // Pieces that make and break tags and descriptions when put together.
  const std::u16string_view pieces[] = {
      u"<Action>", u"</Action>", u"<", u"</", u"Action>", u"<Act", u"ion>", u"鼠标拖动开始",
      u"鼠标拖动结束", u"鼠标滚轮向上滚动", u"鼠标滚轮向下滚动", u"鼠标中键单击", u"鼠标左键单击",
      u"鼠标右键单击", u"鼠标左键双击", u"鼠标中键双击", u"鼠标右键双击", u"鼠标", u"鼠", u"左键",
      u"单击", u"双击", u"滚轮向", u" ", u"x", u"LFT DN", u"键盘输入",
  };
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(0, 7);
  std::bernoulli_distribution tagged(0.5);
  for (int round = 0; round < 20000; ++round) {
    std::u16string line;
    for (int n = count(random); n > 0; --n) line += pieces[piece(random)];
    if (tagged(random)) line = u"<Action>" + line + u"</Action>";
    ASSERT_EQ(ApplyActionMap(line), TwelveReplacements(line)) << "round " << round;
  }
}

}  // namespace
}  // namespace quorvel
