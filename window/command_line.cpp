/*
 * Splits the program's own name from a full command line: the name ends at the first blank outside
 * double quotes, the blanks after it are skipped, and the rest is returned.
 */
#include "command_line.h"

namespace quorvel {
namespace {

bool IsBlank(char16_t c) { return c <= u' '; }

}  // namespace

std::u16string ArgumentText(std::u16string_view command_line) {
  std::size_t i = 0;
  bool inside_quotes = false;
  while (i < command_line.size() && (inside_quotes || !IsBlank(command_line[i]))) {
    if (command_line[i] == u'"') inside_quotes = !inside_quotes;
    ++i;
  }
  while (i < command_line.size() && IsBlank(command_line[i])) ++i;
  return std::u16string(command_line.substr(i));
}

}  // namespace quorvel
