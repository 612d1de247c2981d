// The recorder's step descriptions that become macro lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Removes the action tags and replaces every known mouse description by its
// macro lines (several joined by CR LF). Other text stays as it is.
std::u16string ApplyActionMap(std::u16string_view action_line);

// ApplyActionMap's result for the line nearly every step has, one known
// description between its tags, without making a string; none for any other
// line.
std::optional<std::u16string_view> WholeDescriptionLines(std::u16string_view action_line);

}  // namespace quorvel
