/*
 * Replaces every occurrence of a text, scanning left to right without overlaps. ReplaceAll builds
 * a new string, while ReplaceAllIn edits the string in place when the replacement is no longer
 * than the searched text and otherwise hands the work to ReplaceAll. An empty search text leaves
 * the text unchanged in both.
 */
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
  // The next search starts at `from`, past the whole previous match, so replacing "aa" with "b" in
  // "aaa" gives "ba".
  for (std::size_t at = text.find(find); at != std::u16string_view::npos;
       at = text.find(find, from)) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

void ReplaceAllIn(std::u16string& text, std::u16string_view find, std::u16string_view replacement) {
  if (find.empty()) return;
  std::size_t at = text.find(find);
  if (at == std::u16string::npos) return;
  // A longer replacement grows the text, and writing it in place would overwrite characters not
  // yet read, so a new string is built instead.
  if (replacement.size() > find.size()) {
    text = ReplaceAll(text, find, replacement);
    return;
  }
  // The text shrinks or keeps its length, so what is written never passes
  // what is still to be read.
  using Traits = std::u16string::traits_type;
  char16_t* data = text.data();
  // `out` is where the next character is written and `from` is where the unread text starts;
  // everything before the first match stays where it is.
  std::size_t out = at;
  std::size_t from = at;
  while (at != std::u16string::npos) {
    Traits::move(data + out, data + from, at - from);
    out += at - from;
    Traits::copy(data + out, replacement.data(), replacement.size());
    out += replacement.size();
    from = at + find.size();
    at = text.find(find, from);
  }
  Traits::move(data + out, data + from, text.size() - from);
  // Removing "<x>" from "a<x>b": at=1, out=1, from=4; then "b" moves to index 1 and the size
  // becomes 1+5-4=2, giving "ab".
  text.resize(out + text.size() - from);
}

}  // namespace quorvel
