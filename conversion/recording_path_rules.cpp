#include "recording_path_rules.h"

#include "text_services.h"

namespace quorvel {

namespace {

// The last four characters, or the whole text when it is shorter.
std::u16string LastFour(std::u16string_view path) {
  return std::u16string(path.size() < 4 ? path : path.substr(path.size() - 4));
}

// Only ASCII letters matter here: no other character has m, h or t as its
// upper- or lower-case form.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

std::optional<std::u16string> CommandLineRecordingPath(std::u16string_view argument_text,
                                                        FileServices& files) {
  std::u16string path(TrimSpaces(argument_text));
  // Windows quotes a path with spaces when it starts a program ("Open with",
  // a file dropped on the program's icon); no file name holds a double quote.
  if (path.size() > 1 && path.front() == u'"' && path.back() == u'"') path = path.substr(1, path.size() - 2);
  if (path.empty() || !files.IsFile(path)) return std::nullopt;
  std::u16string ending = LastFour(path);
  for (char16_t& c : ending) c = AsciiLower(c);
  if (ending != u".mht") return std::nullopt;
  return path;
}

bool IsDroppedRecordingPath(std::u16string_view path) {
  std::u16string ending = LastFour(path);
  for (char16_t& c : ending) c = AsciiUpper(c);
  return ending == u".MHT";
}

std::u16string MacroFilePath(std::u16string_view recording_path) {
  std::u16string path(recording_path.substr(0, recording_path.size() < 3 ? 0 : recording_path.size() - 3));
  path += u"sd";
  return path;
}

}  // namespace quorvel
