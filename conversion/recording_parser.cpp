#include "recording_parser.h"

#include <optional>
#include <string>
#include <utility>

#include "action_map.h"
#include "recording_conversion.h"
#include "replace_all.h"
#include "text_services.h"

namespace quorvel {

namespace {

constexpr std::u16string_view kActionTag = u"<Action>";
constexpr std::u16string_view kCursorTag = u"<CursorCoordsXY>";
constexpr std::u16string_view kCursorEndTag = u"</CursorCoordsXY>";
constexpr std::u16string_view kTimeAttribute = u"Time=";
constexpr std::u16string_view kPidAttribute = u" Pid=";
constexpr std::u16string_view kStepElement = u"<EachAction";
constexpr std::u16string_view kEndOfData = u"</xml>";

bool Holds(std::u16string_view line, std::u16string_view marker) {
  return line.find(marker) != std::u16string_view::npos;
}

// The time between "Time=" and " Pid=" with its quotes and colons removed.
// A step opening without " Pid=" behind its time (a user comment) has none.
std::optional<std::u16string> StepTimeText(std::u16string_view trimmed) {
  const std::size_t time_at = trimmed.find(kTimeAttribute);
  const std::size_t value_at = time_at + kTimeAttribute.size();
  const std::size_t pid_at = trimmed.find(kPidAttribute, value_at);
  if (pid_at == std::u16string_view::npos) return std::nullopt;
  std::u16string text;
  for (char16_t c : trimmed.substr(value_at, pid_at - value_at)) {
    if (c != u'"' && c != u':') text.push_back(c);
  }
  return text;
}

}  // namespace

bool MayHoldMarker(std::string_view ansi_line) {
  for (const std::string_view marker : {"<Action>", "<CursorCoordsXY>", "Time=", "</xml>"}) {
    if (ansi_line.find(marker) != std::string_view::npos) return true;
  }
  return false;
}

bool ParseRecordingLine(std::u16string_view line, StepList& actions, StepList& cursors,
                        StepList& times) {
  const std::u16string_view trimmed = TrimSpaces(line);
  if (trimmed.empty()) return false;

  if (Holds(line, kActionTag)) {
    std::u16string row = ApplyActionMap(trimmed);
    const bool end_of_data = TrimSpaces(row) == kEndOfData;
    actions.Append(std::move(row));
    return end_of_data;
  }
  if (Holds(line, kCursorTag)) {
    std::u16string row = u"MOV ";
    row += ReplaceAll(ReplaceAll(trimmed, kCursorTag, u""), kCursorEndTag, u"");
    cursors.Append(std::move(row));
    return false;
  }
  if (Holds(line, kTimeAttribute) && Holds(line, kStepElement)) {
    if (std::optional<std::u16string> time_text = StepTimeText(trimmed)) {
      times.Append(DecimalText(TimeToSeconds(std::move(*time_text))));
      return false;
    }
  }
  return trimmed == kEndOfData;
}

}  // namespace quorvel
