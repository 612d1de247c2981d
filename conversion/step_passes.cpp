#include "step_passes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::u16string_view kKeyboardInput = u"键盘输入";

}  // namespace

MacroSteps WithDelays(RecordedSteps steps) {
  const std::vector<std::int32_t>& times = steps.times;
  std::vector<std::int64_t> delays(times.size(), 0);
  for (std::size_t row = 1; row < times.size(); ++row) {
    std::int64_t delay = std::int64_t{times[row]} - times[row - 1];
    while (delay < 0) delay += kSecondsPerDay;
    delays[row] = delay;
  }
  return {std::move(steps.actions), std::move(steps.cursor_lines), std::move(delays)};
}

MacroSteps WithoutKeyboardSteps(MacroSteps steps) {
  // Rows are marked first and every column rebuilt once, which removes the
  // same rows as removing them one by one from the last down, in linear time.
  std::vector<bool> keyboard(steps.delays.size(), false);
  bool any = false;
  for (std::size_t row = 0; row < keyboard.size(); ++row) {
    if (steps.actions.Row(row) == kKeyboardInput) keyboard[row] = any = true;
  }
  if (!any) return steps;
  steps.actions.RemoveRows(keyboard);
  steps.cursor_lines.RemoveRows(keyboard);
  std::size_t kept = 0;
  for (std::size_t row = 0; row < steps.delays.size(); ++row) {
    if (!keyboard[row]) steps.delays[kept++] = steps.delays[row];
  }
  steps.delays.resize(kept);
  return steps;
}

}  // namespace quorvel
