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

}  // namespace quorvel
