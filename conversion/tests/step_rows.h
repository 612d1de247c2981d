// Step lists to and from plain vectors of rows, for building the steps and
// comparing their columns in tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "step_list.h"

namespace quorvel::test {

inline std::vector<std::u16string> Rows(const StepList& list) {
  std::vector<std::u16string> rows;
  for (std::size_t i = 0; i < list.Count(); ++i) rows.emplace_back(list.Row(i));
  return rows;
}

inline StepList ListOf(const std::vector<std::u16string>& rows) {
  StepList list;
  for (const std::u16string& row : rows) list.Append(row);
  return list;
}

}  // namespace quorvel::test
