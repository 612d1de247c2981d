/*
 * Runs RunCommandLine against one set of in-memory files for a table of argument texts, checking
 * each case's exit status and every notice told, then which macro files exist.
 */
#include "command_line_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion_fixture.h"

namespace quorvel::test {
namespace {

TEST(RunCommandLine, ConvertsANamedRecordingAndTellsWhatFailed) {
  MemoryFiles files;
  files.files[u"rec.mht"] = Recording(StepXml("9:00:00", "鼠标左键单击", "5,5"));
  // keys.MHT holds only a keyboard step, so nothing is left once keyboard steps go and the
  // conversion fails; the upper-case extension still counts as a recording.
  files.files[u"keys.MHT"] = Recording(StepXml("9:00:00", "键盘输入", "0,0"));
  files.files.emplace(u"notes.txt", "not a recording");
  const struct {
    const char16_t* argument_text;
    std::optional<ExitStatus> status;
    std::vector<std::pair<Notice, std::u16string>> told;
  } cases[] = {
      {u"  rec.mht ", ExitStatus::kOk, {}},
      {u"\"rec.mht\"", ExitStatus::kOk, {}},
      {u"keys.MHT", ExitStatus::kNotConverted, {{Notice::kConversionFailed, u"录制中没有鼠标步骤。"}}},
      // Nothing to convert: the native driver prints its usage, the Windows
      // program opens its window.
      {u"", std::nullopt, {}},
      {u"gone.mht", std::nullopt, {}},
      {u"notes.txt", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    // Collected fresh for each case, so each case's notices are compared on their own.
    std::vector<std::pair<Notice, std::u16string>> told;
    const std::optional<ExitStatus> status = RunCommandLine(
        c.argument_text, files, [&](Notice notice, std::u16string_view message) { told.emplace_back(notice, message); });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(told, c.told);
  }
  // Only the successful conversion wrote a macro file; the failed one left none.
  EXPECT_TRUE(files.Has(u"rec.sd"));
  EXPECT_FALSE(files.Has(u"keys.sd"));
}

}  // namespace
}  // namespace quorvel::test
