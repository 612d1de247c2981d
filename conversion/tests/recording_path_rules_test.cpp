/*
 * Checks the rules that turn text into recording and macro file paths. A command-line argument
 * loses outer spaces and one pair of enclosing quotes, then must name an existing file in the
 * in-memory file system whose name ends in ".mht" in any letter case. A dropped path is judged by
 * its ending alone, and the macro path swaps the last three characters for "sd".
 */
#include "recording_path_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "memory_files.h"

namespace quorvel {
namespace {

TEST(CommandLineRecordingPath, AcceptsAnExistingMhtFileInAnyLetterCase) {
  test::MemoryFiles files;
  // The files "a.mhtml", "notes.txt" and "amht" exist, so their rejection below comes from the
  // ending; "q.mht" is stored with its quotes, so the quoted argument that strips them finds no
  // file.
  for (const char16_t* path : {u"D:\\rec\\Recording.mht", u"D:\\rec\\RECORDING.MHT",
                               u"D:\\rec\\My Recording.Mht", u"D:\\rec\\a.mhtml", u"D:\\rec\\notes.txt",
                               u"\"D:\\rec\\q.mht\"", u"D:\\rec\\amht"}) {
    files.files.try_emplace(path, "x");
  }
  // An empty optional means the argument is rejected.
  const struct {
    std::u16string argument_text;
    std::optional<std::u16string> path;
  } cases[] = {
      {u"D:\\rec\\Recording.mht", u"D:\\rec\\Recording.mht"},
      {u"   D:\\rec\\Recording.mht  ", u"D:\\rec\\Recording.mht"},
      {u"D:\\rec\\RECORDING.MHT", u"D:\\rec\\RECORDING.MHT"},
      {u"D:\\rec\\My Recording.Mht", u"D:\\rec\\My Recording.Mht"},
      // Quotes around the path, as Windows puts them, go; the path inside
      // is taken as it stands.
      {u"\"D:\\rec\\Recording.mht\"", u"D:\\rec\\Recording.mht"},
      {u"  \"D:\\rec\\My Recording.Mht\" ", u"D:\\rec\\My Recording.Mht"},
      {u"\" D:\\rec\\Recording.mht\"", std::nullopt},
      {u"\"\"D:\\rec\\Recording.mht\"\"", std::nullopt},
      {u"\"D:\\rec\\Recording.mht", std::nullopt},
      {u"D:\\rec\\Recording.mht\"", std::nullopt},
      {u"\"", std::nullopt},
      {u"\"\"", std::nullopt},
      {u"\"D:\\rec\\q.mht\"", std::nullopt},
      {u"D:\\rec\\Missing.mht", std::nullopt},
      {u"D:\\rec\\a.mhtml", std::nullopt},
      {u"D:\\rec\\notes.txt", std::nullopt},
      {u"D:\\rec\\amht", std::nullopt},
      {u"\tD:\\rec\\Recording.mht", std::nullopt},
      {u"", std::nullopt},
      {u"    ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLineRecordingPath(c.argument_text, files), c.path)
        << "argument of " << c.argument_text.size() << " units";
  }
}

// No file system is consulted: "a.mht " fails for its trailing space, and ".mht" with nothing
// before the full stop still passes.
TEST(IsDroppedRecordingPath, AcceptsAFullStopAndMhtInAnyLetterCase) {
  const struct {
    std::u16string path;
    bool accepted;
  } cases[] = {
      {u"D:\\rec\\Recording.mht", true}, {u"D:\\rec\\A.MHT", true}, {u"a.mHt", true},
      {u".mht", true},                   {u"mht", false},           {u"D:\\rec\\amht", false},
      {u"a.mhtml", false},               {u"a.mht ", false},        {u"", false},
      {u"a.mh", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDroppedRecordingPath(c.path), c.accepted) << c.path.size();
}

// The ending is dropped in whatever letter case it has, and the result always ends in lower-case
// "sd", as "A.MHT" gives "A.sd".
TEST(MacroFilePath, ReplacesTheLastThreeCharactersBySd) {
  EXPECT_EQ(MacroFilePath(u"D:\\rec\\Recording.mht"), u"D:\\rec\\Recording.sd");
  EXPECT_EQ(MacroFilePath(u"A.MHT"), u"A.sd");
  EXPECT_EQ(MacroFilePath(u"C:\\录制\\步骤.Mht"), u"C:\\录制\\步骤.sd");
}

}  // namespace
}  // namespace quorvel
