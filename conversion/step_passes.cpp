#include "step_passes.h"

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "conversion_messages.h"
#include "text_services.h"

namespace quorvel {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::u16string_view kKeyboardInput = u"键盘输入";

}  // namespace

std::int32_t StepCount(const StepList& list) {
  if (list.Count() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw ConversionError(std::u16string(messages::kTooManySteps));
  }
  return static_cast<std::int32_t>(list.Count());
}

void RunDelayPass(StepList& times) {
  const std::int32_t last = StepCount(times) - 1;
  // Each row is read once: a row's time is the earlier one of the next step
  // down, and rows are replaced only after they were read.
  double later = last >= 1 ? LeadingNumber(times.Row(static_cast<std::size_t>(last))) : 0.0;
  for (std::int32_t step = last; step >= 1; --step) {
    const auto row = static_cast<std::size_t>(step);
    const double earlier = LeadingNumber(times.Row(row - 1));
    // The rows hold whole seconds of a day, so the difference is exact.
    auto delay = static_cast<std::int64_t>(later - earlier);
    while (delay < 0) delay += kSecondsPerDay;
    times.Replace(row, DecimalText(delay));
    later = earlier;
  }
  times.Replace(0, u"0");
}

void RunKeyboardFilter(StepTable& steps) {
  // Rows are marked first and all columns rebuilt once, which removes the
  // same rows as removing them one by one from the last down, in linear time.
  std::vector<bool> keyboard(static_cast<std::size_t>(StepCount(steps.times)), false);
  bool any = false;
  for (std::size_t row = 0; row < keyboard.size(); ++row) {
    if (steps.actions.Row(row) == kKeyboardInput) keyboard[row] = any = true;
  }
  if (!any) return;
  steps.actions.RemoveRows(keyboard);
  steps.cursor_lines.RemoveRows(keyboard);
  steps.times.RemoveRows(keyboard);
}

}  // namespace quorvel
