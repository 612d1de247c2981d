/*
 * Names the files under which the macro file is staged, and deletes leftovers at those names.
 * StagingPath adds a ".quorvel" ending, with a number after the first name, to the target. If
 * FitsAsFileName rejects the longer name, it uses a name made from the hash of the target's name
 * in the same folder. RemoveStaleStagingFiles tries n = 1, 2, ... and stops at the first name
 * where nothing exists.
 */
#include "staging_file.h"

#include "decimal_numbers.h"
#include "fnv1a_hash.h"

namespace quorvel {

namespace {

// Where the name begins: after the last separator. Windows takes "/" as well.
std::size_t NameStart(std::u16string_view path) {
  const std::size_t separator =
      kPathSeparator == u'/' ? path.rfind(u'/') : path.find_last_of(std::u16string_view(u"\\/"));
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::u16string StagingPath(std::u16string_view target, std::int64_t n) {
  const std::size_t name_start = NameStart(target);
  const std::u16string_view name = target.substr(name_start);
  // The first name has no digits: n=1 gives "X.sd.quorvel.tmp" and n=2 gives "X.sd.quorvel2.tmp".
  const std::u16string number = n == 1 ? std::u16string() : DecimalText(n);
  const std::u16string ending = u".quorvel" + number + u".tmp";
  if (FitsAsFileName(std::u16string(name) + ending)) return std::u16string(target) + ending;
  std::u16string path(target.substr(0, name_start));
  // Only the name's hash goes into the name, so the length of the staging name does not depend on
  // the macro file's name.
  path += u"~quorvel-" + HexDigits(Fnv1a(name));
  if (n != 1) path += u"-" + number;
  return path + u".tmp";
}

void RemoveStaleStagingFiles(FileServices& files, std::u16string_view target) {
  for (std::int64_t n = 1;; ++n) {
    const std::u16string path = StagingPath(target, n);
    switch (files.EntryAt(path)) {
      case Entry::kNothing:
        return;
      // A folder or link at a name is left alone, but the scan goes on to the next number.
      case Entry::kOther:
        break;
      case Entry::kFile:
        try {
          // A failed delete does not stop the scan; the later names are still tried.
          files.DeleteOwnFile(path);
        } catch (const FileError&) {
          // Still written, or not the user's: it stays.
        }
        break;
    }
  }
}

}  // namespace quorvel
