/*
 * Keeps the text of every row in one string, with each row a begin/end span into it. Append adds
 * the text and a span, Row slices the text by its span, and RemoveRows drops only spans, so the
 * removed rows' text stays in the string.
 */
#include "step_list.h"

#include <functional>

namespace quorvel {

namespace {

// Whether the view lies in the string, whose storage an append may move.
bool Within(std::u16string_view view, const std::u16string& text) {
  // std::less_equal gives pointers a total order, so comparing pointers into unrelated storage is
  // well defined.
  const std::less_equal<const char16_t*> at_or_before;
  return !view.empty() && at_or_before(text.data(), view.data()) &&
         at_or_before(view.data() + view.size(), text.data() + text.size());
}

}  // namespace

void StepList::Append(std::u16string_view head, std::u16string_view tail) {
  // Appending may reallocate text_ and leave such a view dangling, so its text is copied out
  // first.
  if (Within(head, text_) || Within(tail, text_)) {
    const std::u16string copy = std::u16string(head) + std::u16string(tail);
    Append(copy, {});
    return;
  }
  const std::size_t begin = text_.size();
  text_.append(head).append(tail);
  rows_.push_back({begin, text_.size()});
}

std::u16string_view StepList::Row(std::size_t index) const {
  // A row past the end reads as empty text.
  if (index >= rows_.size()) return {};
  const Span row = rows_[index];
  return std::u16string_view(text_).substr(row.begin, row.end - row.begin);
}

void StepList::RemoveRows(const std::vector<bool>& drop) {
  std::size_t kept = 0;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (row < drop.size() && drop[row]) continue;
    rows_[kept++] = rows_[row];
  }
  rows_.resize(kept);
}

}  // namespace quorvel
