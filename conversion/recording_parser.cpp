#include "recording_parser.h"

#include <optional>
#include <string>
#include <utility>

#include "action_map.h"
#include "ansi_code_page.h"
#include "ascii_scan.h"
#include "replace_all.h"
#include "time_to_seconds.h"
#include "trim.h"

namespace quorvel {

namespace {

// A marker of the recording, all ASCII, in both forms the parser looks for
// it in: as UTF-16 text and as the bytes of a line still in the ANSI code
// page, where every ASCII character is the same single byte.
template <std::size_t N>
struct Marker {
  consteval Marker(const char (&ascii)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (static_cast<unsigned char>(ascii[i]) >= 0x80) throw "markers are ASCII";
      bytes_[i] = ascii[i];
      text_[i] = static_cast<char16_t>(ascii[i]);
    }
  }
  constexpr std::string_view bytes() const { return {bytes_, N - 1}; }
  constexpr std::u16string_view text() const { return {text_, N - 1}; }

  char bytes_[N - 1]{};
  char16_t text_[N - 1]{};
};

constexpr Marker kActionTag("<Action>");
constexpr Marker kCursorTag("<CursorCoordsXY>");
constexpr Marker kCursorEndTag("</CursorCoordsXY>");
constexpr Marker kTimeAttribute("Time=");
constexpr Marker kPidAttribute(" Pid=");
constexpr Marker kStepElement("<EachAction");
constexpr Marker kEndOfData("</xml>");

template <std::size_t N>
bool Holds(std::u16string_view line, const Marker<N>& marker) {
  return line.find(marker.text()) != std::u16string_view::npos;
}

// The seconds of a step time as the recording writes it ("9:30:05" with its
// quotes), read once its quotes and colons are gone.
std::int32_t StepSeconds(std::u16string_view time_value) {
  std::u16string text;
  for (char16_t c : time_value) {
    if (c != u'"' && c != u':') text.push_back(c);
  }
  return TimeToSeconds(text);
}

// StepSeconds of a time still in the ANSI code page. An ASCII byte is the
// same character in every code page, so an all-ASCII time, as every recorder
// writes it, needs no decoding.
std::int32_t AnsiStepSeconds(std::string_view time_value) {
  std::u16string text;
  for (char c : time_value) {
    if (static_cast<unsigned char>(c) >= 0x80) return StepSeconds(FromAnsi(time_value));
    if (c != '"' && c != ':') text.push_back(static_cast<char16_t>(c));
  }
  return TimeToSeconds(text);
}

// The time between "Time=" and " Pid=". A step opening without " Pid=" behind
// its time (a user comment) has none.
std::optional<std::u16string_view> StepTimeValue(std::u16string_view trimmed) {
  const std::size_t time_at = trimmed.find(kTimeAttribute.text());
  const std::size_t value_at = time_at + kTimeAttribute.text().size();
  const std::size_t pid_at = trimmed.find(kPidAttribute.text(), value_at);
  if (pid_at == std::u16string_view::npos) return std::nullopt;
  return trimmed.substr(value_at, pid_at - value_at);
}

// Whether the byte at `at` begins a character: an ASCII byte is a character of
// its own in every ANSI code page, so the byte after it begins the next one.
bool StartsCharacter(std::string_view ansi_line, std::size_t at) {
  return at == 0 || ascii::IsAscii(static_cast<std::uint8_t>(ansi_line[at - 1]));
}

enum class AnsiLine { kPassOver, kStepOpening, kDecode };

// What a line still in the ANSI code page needs. Every ASCII character of the
// text is a byte of its own, so bytes without a marker have none in their
// text. A marker in the bytes that begins a character is one of the text; one
// after another byte may begin with the trail byte of a pair, or be taken for
// one, so such a line is decoded whole, as are the lines that add rows other
// than a time or may end the data.
AnsiLine Classify(std::string_view ansi_line) {
  bool step = false;
  for (std::size_t at = ansi_line.find('<'); at != std::string_view::npos; at = ansi_line.find('<', at + 1)) {
    const std::string_view rest = ansi_line.substr(at);
    if (rest.starts_with(kStepElement.bytes()) && StartsCharacter(ansi_line, at)) {
      step = true;
    } else if (rest.starts_with(kStepElement.bytes()) || rest.starts_with(kActionTag.bytes()) ||
               rest.starts_with(kCursorTag.bytes()) || rest.starts_with(kEndOfData.bytes())) {
      return AnsiLine::kDecode;
    }
  }
  return step ? AnsiLine::kStepOpening : AnsiLine::kPassOver;
}

}  // namespace

bool ParseRecordingLine(std::u16string_view line, RecordedSteps& steps) {
  const std::u16string_view trimmed = TrimSpaces(line);
  if (trimmed.empty()) return false;

  if (Holds(line, kActionTag)) {
    std::u16string mapped;
    std::u16string_view row;
    if (const std::optional<std::u16string_view> whole = WholeDescriptionLines(trimmed)) {
      row = *whole;
    } else {
      mapped = ApplyActionMap(trimmed);
      row = mapped;
    }
    steps.actions.Append(row);
    return TrimSpaces(row) == kEndOfData.text();
  }
  if (Holds(line, kCursorTag)) {
    // A coordinate between the two tags alone, as the recorder writes it: with
    // no other "<" in the row, these are the only tags to remove.
    if (trimmed.starts_with(kCursorTag.text()) && trimmed.ends_with(kCursorEndTag.text()) &&
        trimmed.size() >= kCursorTag.text().size() + kCursorEndTag.text().size()) {
      const std::u16string_view coordinates = trimmed.substr(
          kCursorTag.text().size(), trimmed.size() - kCursorTag.text().size() - kCursorEndTag.text().size());
      if (coordinates.find(u'<') == std::u16string_view::npos) {
        steps.cursor_lines.Append(u"MOV ", coordinates);
        return false;
      }
    }
    // No marker begins within "MOV ", so the tags go from the whole row.
    std::u16string row;
    row.reserve(4 + trimmed.size());
    row += u"MOV ";
    row += trimmed;
    ReplaceAllIn(row, kCursorTag.text(), u"");
    ReplaceAllIn(row, kCursorEndTag.text(), u"");
    steps.cursor_lines.Append(row);
    return false;
  }
  if (Holds(line, kTimeAttribute) && Holds(line, kStepElement)) {
    if (const std::optional<std::u16string_view> time_value = StepTimeValue(trimmed)) {
      steps.times.push_back(StepSeconds(*time_value));
      return false;
    }
  }
  return trimmed == kEndOfData.text();
}

bool ParseRecordingAnsiLine(std::string_view ansi_line, RecordedSteps& steps) {
  const auto decode_whole = [&] { return ParseRecordingLine(FromAnsi(ansi_line), steps); };
  switch (Classify(ansi_line)) {
    case AnsiLine::kPassOver:
      return false;
    case AnsiLine::kDecode:
      return decode_whole();
    case AnsiLine::kStepOpening:
      break;
  }
  // A step opening: only its time is decoded, once the attributes around it
  // surely are the text's.
  const std::size_t time_at = ansi_line.find(kTimeAttribute.bytes());
  if (time_at == std::string_view::npos) return false;
  if (!StartsCharacter(ansi_line, time_at)) return decode_whole();
  const std::size_t value_at = time_at + kTimeAttribute.bytes().size();
  const std::size_t pid_at = ansi_line.find(kPidAttribute.bytes(), value_at);
  if (pid_at == std::string_view::npos) return false;
  if (!StartsCharacter(ansi_line, pid_at)) return decode_whole();
  steps.times.push_back(AnsiStepSeconds(ansi_line.substr(value_at, pid_at - value_at)));
  return false;
}

}  // namespace quorvel
