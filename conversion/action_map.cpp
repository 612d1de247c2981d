#include "action_map.h"

#include <array>
#include <string_view>

#include "replace_all.h"

namespace quorvel {

namespace {

struct Replacement {
  std::u16string_view find;
  std::u16string_view replace_with;
};

// Applied in this order, each on the result of the one before.
constexpr std::array<Replacement, 12> kActionMap{{
    {u"<Action>", u""},
    {u"</Action>", u""},
    {u"鼠标拖动开始", u"LFT DN"},
    {u"鼠标拖动结束", u"LFT UP"},
    {u"鼠标滚轮向上滚动", u"WHL UP"},
    {u"鼠标滚轮向下滚动", u"WHL DN"},
    {u"鼠标中键单击", u"MID DN\r\nMID UP"},
    {u"鼠标左键单击", u"LFT DN\r\nLFT UP"},
    {u"鼠标右键单击", u"RGH DN\r\nRGH UP"},
    {u"鼠标左键双击", u"LFT DN\r\nLFT UP\r\nLFT DN\r\nLFT UP"},
    {u"鼠标中键双击", u"MID DN\r\nMID UP\r\nMID DN\r\nMID UP"},
    {u"鼠标右键双击", u"RGH DN\r\nRGH UP\r\nRGH DN\r\nRGH UP"},
}};

}  // namespace

std::u16string ApplyActionMap(std::u16string_view action_line) {
  std::u16string text(action_line);
  for (const Replacement& r : kActionMap) ReplaceAllIn(text, r.find, r.replace_with);
  return text;
}

}  // namespace quorvel
