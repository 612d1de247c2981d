#include "action_map.h"

#include <string_view>

#include "replace_all.h"

namespace quorvel {

namespace {

// The step replacement of the whole text "<Action>description</Action>";
// none when the text is anything else.
const ActionReplacement* WholeDescription(std::u16string_view text) {
  constexpr std::u16string_view kOpen = kActionMap[0].find;
  constexpr std::u16string_view kClose = kActionMap[1].find;
  if (!text.starts_with(kOpen) || !text.ends_with(kClose) || text.size() < kOpen.size() + kClose.size()) {
    return nullptr;
  }
  const std::u16string_view description =
      text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
  for (std::size_t i = 2; i < kActionMap.size(); ++i) {
    if (description == kActionMap[i].find) return &kActionMap[i];
  }
  return nullptr;
}

// Every description begins with this character and no replacement holds it,
// so text without it is left as it is by all of them.
constexpr char16_t kDescriptionStart = u'\u9F20';  // 鼠

static_assert([] {
  for (std::size_t i = 2; i < kActionMap.size(); ++i) {
    if (kActionMap[i].find.empty() || kActionMap[i].find.front() != kDescriptionStart) return false;
    for (char16_t c : kActionMap[i].replace_with) {
      if (c >= 0x80) return false;
    }
    for (std::size_t j = 2; j < kActionMap.size(); ++j) {
      if (j != i && kActionMap[j].find.find(kActionMap[i].find) != std::u16string_view::npos) return false;
    }
    if (kActionMap[i].find.find(u'<') != std::u16string_view::npos) return false;
  }
  return true;
}(), "the action map's shortcuts rely on these properties of its descriptions");

}  // namespace

std::optional<std::u16string_view> WholeDescriptionLines(std::u16string_view action_line) {
  if (const ActionReplacement* whole = WholeDescription(action_line)) return whole->replace_with;
  return std::nullopt;
}

std::u16string ApplyActionMap(std::u16string_view action_line) {
  // Nearly every action line is one description between its tags. Neither
  // tag is found inside a description and no description holds another, so
  // the replacements in order come down to that description's alone.
  if (const ActionReplacement* whole = WholeDescription(action_line)) return std::u16string(whole->replace_with);

  std::u16string text(action_line);
  ReplaceAllIn(text, kActionMap[0].find, kActionMap[0].replace_with);
  ReplaceAllIn(text, kActionMap[1].find, kActionMap[1].replace_with);
  if (text.find(kDescriptionStart) == std::u16string::npos) return text;
  for (std::size_t i = 2; i < kActionMap.size(); ++i) {
    ReplaceAllIn(text, kActionMap[i].find, kActionMap[i].replace_with);
  }
  return text;
}

}  // namespace quorvel
