// One text column of the steps: an ordered list of texts. A row past the end
// reads as empty text, so columns that fell out of step never crash a
// conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class StepList {
 public:
  void Append(std::u16string_view text) { Append(text, {}); }
  // A row of two texts one after the other, without a joined copy first.
  void Append(std::u16string_view head, std::u16string_view tail);
  std::size_t Count() const { return rows_.size(); }
  // The view lasts until the list next changes.
  std::u16string_view Row(std::size_t index) const;
  // Removes the rows marked in `drop` (rows past its end stay), keeping the
  // order of the others.
  void RemoveRows(const std::vector<bool>& drop);

 private:
  struct Span {
    std::size_t begin;
    std::size_t end;
  };

  // The rows' texts lie one after another in one string, so that a row
  // costs no allocation of its own.
  std::u16string text_;
  std::vector<Span> rows_;
};

}  // namespace quorvel
