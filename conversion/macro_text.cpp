#include "macro_text.h"

#include <cstddef>
#include <cstdint>

#include "step_passes.h"
#include "text_services.h"

namespace quorvel {

std::u16string MacroText(const StepTable& steps) {
  const StepList& actions = steps.actions;
  const StepList& cursors = steps.cursor_lines;
  const StepList& delays = steps.times;
  std::u16string text;
  const std::int32_t rows = StepCount(delays);
  // Room for every line the steps can give, so that the text grows once:
  // each row's texts, with "HLD ", "000" and three line ends around them.
  constexpr std::size_t kRowFrame = 4 + 3 + 3 * 2;
  std::size_t room = 0;
  for (std::size_t row = 0; row < static_cast<std::size_t>(rows); ++row) {
    room += delays.Row(row).size() + cursors.Row(row).size() + actions.Row(row).size() + kRowFrame;
  }
  text.reserve(room);
  for (std::int32_t step = 0; step < rows; ++step) {
    const auto row = static_cast<std::size_t>(step);
    if (row != 0 && delays.Row(row) != u"0" && LeadingNumber(delays.Row(row)) != 0) {
      text += u"HLD ";
      text += delays.Row(row);
      text += u"000\r\n";
    }
    if (row == 0 || cursors.Row(row) != cursors.Row(row - 1)) {
      text += cursors.Row(row);
      text += u"\r\n";
    }
    text += actions.Row(row);
    text += u"\r\n";
  }
  // The final LF goes; the CR stays and the text writer's CR LF follows it,
  // so the file ends in CR CR LF.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace quorvel
