#include "macro_text.h"

#include <cstddef>

#include "decimal_numbers.h"

namespace quorvel {

std::u16string MacroText(const MacroSteps& steps) {
  const StepList& actions = steps.actions;
  const StepList& cursors = steps.cursor_lines;
  const std::size_t rows = steps.delays.size();
  // Room for every line the steps can give, so that the text grows once:
  // each row's texts, a wait's "HLD " with up to 20 digits and "000", and
  // three line ends.
  constexpr std::size_t kRowFrame = 4 + 20 + 3 + 3 * 2;
  std::size_t room = 0;
  for (std::size_t row = 0; row < rows; ++row) room += cursors.Row(row).size() + actions.Row(row).size() + kRowFrame;
  std::u16string text;
  text.reserve(room);
  for (std::size_t row = 0; row < rows; ++row) {
    if (row != 0 && steps.delays[row] != 0) {
      text += u"HLD ";
      text += DecimalText(steps.delays[row]);
      text += u"000\r\n";
    }
    if (row == 0 || cursors.Row(row) != cursors.Row(row - 1)) {
      text += cursors.Row(row);
      text += u"\r\n";
    }
    text += actions.Row(row);
    text += u"\r\n";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace quorvel
