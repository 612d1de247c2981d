#include "step_list.h"

#include <utility>

namespace quorvel {

namespace {
const std::u16string kEmptyRow;
}  // namespace

const std::u16string& StepList::Row(std::size_t index) const {
  return index < rows_.size() ? rows_[index] : kEmptyRow;
}

void StepList::Replace(std::size_t index, std::u16string text) {
  if (index < rows_.size()) rows_[index] = std::move(text);
}

void StepList::RemoveRows(const std::vector<bool>& drop) {
  std::size_t kept = 0;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (row < drop.size() && drop[row]) continue;
    if (kept != row) rows_[kept] = std::move(rows_[row]);
    ++kept;
  }
  rows_.resize(kept);
}

}  // namespace quorvel
