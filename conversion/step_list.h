// One column of the step table: an ordered list of texts. A row past the end
// reads as empty text and replacing it does nothing, so lists that fell out
// of step never crash a conversion.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

class StepList {
 public:
  void Clear() { rows_.clear(); }
  void Append(std::u16string text) { rows_.push_back(std::move(text)); }
  std::size_t Count() const { return rows_.size(); }
  const std::u16string& Row(std::size_t index) const;
  void Replace(std::size_t index, std::u16string text);
  // Removes the rows marked in `drop` (rows past its end stay), keeping the
  // order of the others; the rows move, none is copied.
  void RemoveRows(const std::vector<bool>& drop);

 private:
  std::vector<std::u16string> rows_;
};

}  // namespace quorvel
