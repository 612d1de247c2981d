#include "recording_path_rules.h"

#include "trim.h"

namespace quorvel {

namespace {

// Whether the last four characters are ".mht" in any letter case. Only ASCII
// letters matter: no other character has m, h or t as its other case.
bool HasRecordingEnding(std::u16string_view path) {
  if (path.size() < 4) return false;
  const std::u16string_view ending = path.substr(path.size() - 4);
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return ending[0] == u'.' && lower(ending[1]) == u'm' && lower(ending[2]) == u'h' && lower(ending[3]) == u't';
}

}  // namespace

std::optional<std::u16string> CommandLineRecordingPath(std::u16string_view argument_text,
                                                        FileServices& files) {
  std::u16string_view path = TrimSpaces(argument_text);
  // Windows quotes a path with spaces when it starts a program ("Open with",
  // a file dropped on the program's icon); no file name holds a double quote.
  if (path.size() > 1 && path.front() == u'"' && path.back() == u'"') path = path.substr(1, path.size() - 2);
  if (path.empty() || !files.IsFile(path) || !HasRecordingEnding(path)) return std::nullopt;
  return std::u16string(path);
}

bool IsDroppedRecordingPath(std::u16string_view path) { return HasRecordingEnding(path); }

std::u16string MacroFilePath(std::u16string_view recording_path) {
  std::u16string path(recording_path.substr(0, recording_path.size() < 3 ? 0 : recording_path.size() - 3));
  path += u"sd";
  return path;
}

}  // namespace quorvel
