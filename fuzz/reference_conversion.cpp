#include "reference_conversion.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "action_map.h"
#include "ansi_code_page.h"
#include "utf8_decoder.h"

namespace quorvel::fuzzing {

namespace {

std::u16string Trim(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

bool Holds(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find, std::u16string_view with) {
  std::u16string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(find, at)) != std::u16string_view::npos; at = hit + find.size()) {
    out += text.substr(at, hit - at);
    out += with;
  }
  out += text.substr(at);
  return out;
}

// A time part of at most two characters, read as a leading decimal number
// and rounded to the nearest whole number, a half to the even one.
std::int32_t Part(std::u16string_view part) {
  std::string number;
  std::size_t i = 0;
  if (i < part.size() && part[i] == u'-') {
    number += '-';
    ++i;
  }
  while (i < part.size() && part[i] >= u'0' && part[i] <= u'9') number += static_cast<char>(part[i++]);
  if (i < part.size() && part[i] == u'.') {
    number += '.';
    ++i;
    while (i < part.size() && part[i] >= u'0' && part[i] <= u'9') number += static_cast<char>(part[i++]);
  }
  return static_cast<std::int32_t>(std::nearbyint(std::strtod(number.c_str(), nullptr)));
}

// Hours, minutes and seconds at fixed places; five characters are the
// recorder's one-digit hour.
std::int32_t Seconds(std::u16string_view t) {
  const std::size_t n = t.size();
  if (n == 5) return Part(t.substr(0, 1)) * 3600 + Part(t.substr(1, 2)) * 60 + Part(t.substr(3, 2));
  const std::u16string_view hours = n < 2 ? t : t.substr(0, 2);
  const std::u16string_view minutes = n < 3 ? std::u16string_view() : t.substr(2, n == 3 ? 1 : 2);
  const std::u16string_view seconds = n < 2 ? t : t.substr(n - 2);
  return Part(hours) * 3600 + Part(minutes) * 60 + Part(seconds);
}

// Lines end at CR LF, a lone CR or a lone LF; text after the last line end
// is a last line.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::u16string Row(const std::vector<std::u16string>& list, std::size_t i) { return i < list.size() ? list[i] : u""; }

}  // namespace

std::optional<std::string> ReferenceMacroFile(std::string_view recording) {
  if (recording.empty()) return std::nullopt;
  // Temp.txt: the text less its first code unit, in the code page, and CR LF.
  const std::u16string text = DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(recording.data()),
                                                   recording.size()));
  const std::string temp = ToAnsi(std::u16string_view(text).substr(1)) + "\r\n";

  std::vector<std::u16string> actions;
  std::vector<std::u16string> cursors;
  std::vector<std::int64_t> times;
  bool ended = false;
  for (const std::string& ansi : Lines(temp)) {
    const std::u16string line = FromAnsi(ansi);
    std::u16string now = line;
    if (!Trim(line).empty()) {
      if (Holds(line, u"<Action>")) {
        now = Trim(line);
        // The program's own table: what the reference checks is how it is applied.
        for (const ActionReplacement& replacement : kActionMap) {
          now = ReplaceAll(now, replacement.find, replacement.replace_with);
        }
        actions.push_back(now);
      } else if (Holds(line, u"<CursorCoordsXY>")) {
        now = u"MOV " + ReplaceAll(ReplaceAll(Trim(line), u"<CursorCoordsXY>", u""), u"</CursorCoordsXY>", u"");
        cursors.push_back(now);
      } else if (Holds(line, u"Time=") && Holds(line, u"<EachAction")) {
        const std::u16string trimmed = Trim(line);
        const std::size_t value = trimmed.find(u"Time=") + 5;
        const std::size_t pid = trimmed.find(u" Pid=", value);
        if (pid != std::u16string::npos) {
          now = ReplaceAll(ReplaceAll(trimmed.substr(value, pid - value), u"\"", u""), u":", u"");
          times.push_back(Seconds(now));
          const std::string seconds = std::to_string(times.back());
          now.assign(seconds.begin(), seconds.end());
        }
      }
    }
    if (Trim(now) == u"</xml>") {
      ended = true;
      break;
    }
  }
  if (!ended) return std::nullopt;

  // Delays, each at least 0: a step earlier in the day came after midnight.
  std::vector<std::int64_t> delays(times.size(), 0);
  for (std::size_t i = 1; i < times.size(); ++i) {
    delays[i] = times[i] - times[i - 1];
    while (delays[i] < 0) delays[i] += 86'400;
  }
  for (std::size_t i = times.size(); i-- > 0;) {
    if (Row(actions, i) != u"键盘输入") continue;
    if (i < actions.size()) actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < cursors.size()) cursors.erase(cursors.begin() + static_cast<std::ptrdiff_t>(i));
    delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (delays.empty()) return std::nullopt;

  std::u16string macro;
  for (std::size_t i = 0; i < delays.size(); ++i) {
    if (i != 0 && delays[i] != 0) {
      const std::string wait = "HLD " + std::to_string(delays[i]) + "000\r\n";
      macro += std::u16string(wait.begin(), wait.end());
    }
    if (i == 0 || Row(cursors, i) != Row(cursors, i - 1)) macro += Row(cursors, i) + u"\r\n";
    macro += Row(actions, i) + u"\r\n";
  }
  macro.pop_back();
  return ToAnsi(macro) + "\r\n";
}

}  // namespace quorvel::fuzzing
