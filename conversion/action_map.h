// The recorder's step descriptions that become macro lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct ActionReplacement {
  std::u16string_view find;
  std::u16string_view replace_with;
};

// The action map: the two tags removed, then each known mouse description
// replaced by its macro lines, in this order, each on the result of the one
// before.
inline constexpr std::array<ActionReplacement, 12> kActionMap{{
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

// Applies kActionMap in order: the result is what the twelve replacements
// over the whole text give. Other text stays as it is.
std::u16string ApplyActionMap(std::u16string_view action_line);

// ApplyActionMap's result for the line nearly every step has, one known
// description between its tags, without making a string; none for any other
// line.
std::optional<std::u16string_view> WholeDescriptionLines(std::u16string_view action_line);

}  // namespace quorvel
