#include "replace_all.h"

namespace quorvel {

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
  std::u16string result;
  if (find.empty()) {
    result.assign(text);
    return result;
  }
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::u16string_view::npos;
       at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace quorvel
